#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/event_loop.h"
#include "engine/core/lifetime.h"

namespace engine {

// Thrown into whoever waits on a future whose producer was dropped: its owner went away or the
// completer was destroyed unfinished. Never reported as an uncaught error.
class FutureAbandoned : public std::runtime_error {
 public:
  FutureAbandoned() : std::runtime_error("the operation was abandoned") {}
};

using ErrorHandler = std::function<void(std::exception_ptr)>;

// Receives errors of futures that nobody observes (detached or dropped). The default prints.
void setUncaughtErrorHandler(ErrorHandler handler);
void reportUncaughtError(std::exception_ptr error);

template <class T>
class Future;

namespace detail {

struct Unit {
  bool operator==(const Unit&) const = default;
};

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;

struct Abandoned {};

// Owns a suspended coroutine until it is resumed. A resumption that is dropped (its loop went
// away) or whose guard has expired destroys the frame instead of leaking or resuming it.
class Resumption {
 public:
  Resumption(std::coroutine_handle<> handle, Guard guard) : handle_(handle), guard_(std::move(guard)) {}
  Resumption(const Resumption&) = delete;
  Resumption& operator=(const Resumption&) = delete;
  ~Resumption() {
    if (handle_) handle_.destroy();
  }
  void operator()() {
    auto handle = std::exchange(handle_, {});
    if (!handle) return;
    if (guard_.expired()) {
      handle.destroy();
      return;
    }
    GuardScope scope(guard_);
    handle.resume();
  }

 private:
  std::coroutine_handle<> handle_;
  Guard guard_;
};

void postOrDrop(Task task);

template <class T>
class FutureState {
 public:
  using Value = Stored<T>;
  static_assert(!std::is_same_v<Value, std::exception_ptr>, "Future<std::exception_ptr> is ambiguous");

  bool ready() const { return result_.index() != 0; }
  bool hasError() const { return result_.index() == 2; }
  bool abandoned() const { return result_.index() == 3; }

  void setValue(Value value) { finish(std::move(value)); }
  void setError(std::exception_ptr error) { finish(std::move(error)); }
  void abandon() {
    if (!ready()) finish(Abandoned{});
  }

  // Waiters always run from the loop, never nested inside the completing call.
  void addWaiter(Task waiter) {
    observed_ = true;
    if (ready())
      postOrDrop(std::move(waiter));
    else
      waiters_.push_back(std::move(waiter));
  }

  Value take() {
    observed_ = true;
    switch (result_.index()) {
      case 1: return std::move(std::get<1>(result_));
      case 2: std::rethrow_exception(std::get<2>(result_));
      case 3: throw FutureAbandoned();
      default: throw std::logic_error("future is not complete");
    }
  }

  std::exception_ptr error() const { return hasError() ? std::get<2>(result_) : nullptr; }

  void markObserved() { observed_ = true; }

  // The last handle went away: an error nobody will see is reported now or when it arrives.
  void ownerGone() {
    ownerGone_ = true;
    if (hasError() && !observed_) {
      observed_ = true;
      reportUncaughtError(std::get<2>(result_));
    }
  }

 private:
  template <class R>
  void finish(R&& result) {
    if (ready()) return;
    result_ = std::forward<R>(result);
    auto waiters = std::move(waiters_);
    waiters_.clear();
    if (!waiters.empty()) {
      for (auto& waiter : waiters) postOrDrop(std::move(waiter));
    } else if (ownerGone_ && hasError() && !observed_) {
      observed_ = true;
      reportUncaughtError(std::get<2>(result_));
    }
  }

  std::variant<std::monostate, Value, std::exception_ptr, Abandoned> result_;
  std::vector<Task> waiters_;
  bool observed_ = false;
  bool ownerGone_ = false;
};

struct PromiseBase {
  Guard guard = ambientGuard();
};

template <class T>
struct PromiseCommon : PromiseBase {
  std::shared_ptr<FutureState<T>> state = std::make_shared<FutureState<T>>();

  Future<T> get_return_object() { return Future<T>(state); }
  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept { return {}; }
  void unhandled_exception() { state->setError(std::current_exception()); }
  // A frame destroyed before it finished (its guard expired) leaves its waiters a clear answer.
  ~PromiseCommon() { state->abandon(); }
};

template <class T>
struct Promise : PromiseCommon<T> {
  void return_value(T value) { this->state->setValue(std::move(value)); }
};

template <>
struct Promise<void> : PromiseCommon<void> {
  void return_void() { state->setValue(Unit{}); }
};

}  // namespace detail

// An eager asynchronous result: a coroutine returning Future<T> starts running at once and runs
// until its first wait. Await it, give it callbacks with `then`, or `detach` it; an error that
// nobody observes reaches the uncaught-error handler.
template <class T>
class [[nodiscard]] Future {
 public:
  using promise_type = detail::Promise<T>;
  using State = detail::FutureState<T>;
  using Value = detail::Stored<T>;

  Future() = default;
  explicit Future(std::shared_ptr<State> state) : state_(std::move(state)) {}
  Future(Future&& other) noexcept = default;
  Future& operator=(Future&& other) noexcept {
    if (this != &other) {
      release();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  ~Future() { release(); }

  static Future ready(Value value = {}) {
    auto state = std::make_shared<State>();
    state->setValue(std::move(value));
    return Future(std::move(state));
  }
  static Future failed(std::exception_ptr error) {
    auto state = std::make_shared<State>();
    state->setError(std::move(error));
    return Future(std::move(state));
  }

  bool valid() const { return state_ != nullptr; }
  bool isReady() const { return state_ && state_->ready(); }
  bool hasError() const { return state_ && state_->hasError(); }
  std::exception_ptr error() const { return state_ ? state_->error() : nullptr; }

  // The value of a completed future; rethrows its error.
  decltype(auto) get() {
    requireValid();
    if constexpr (std::is_void_v<T>)
      state_->take();
    else
      return state_->take();
  }

  // Runs `onValue` (or `onError`; without one, errors count as uncaught) from the loop when the
  // future completes. The handle is spent afterwards. Nothing runs if the producer is abandoned.
  template <class F>
  void then(F onValue, ErrorHandler onError = {}) {
    requireValid();
    auto state = std::move(state_);
    state->addWaiter([state, onValue = std::move(onValue), onError = std::move(onError)]() mutable {
      if (state->abandoned()) return;
      if (state->hasError()) {
        if (onError)
          onError(state->error());
        else
          reportUncaughtError(state->error());
        return;
      }
      if constexpr (std::is_void_v<T>)
        onValue();
      else
        onValue(state->take());
    });
  }

  // Lets the future run on its own; its error, if any, is reported as uncaught.
  void detach() { release(); }

  // Lets the future run on its own and drops its error silently.
  void ignore() {
    if (state_) state_->markObserved();
    release();
  }

  struct Awaiter {
    std::shared_ptr<State> state;

    bool await_ready() const noexcept { return state->ready(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
      Guard guard;
      if constexpr (std::is_base_of_v<detail::PromiseBase, P>) guard = handle.promise().guard;
      auto resumption = std::make_shared<detail::Resumption>(handle, std::move(guard));
      state->addWaiter([resumption] { (*resumption)(); });
    }
    decltype(auto) await_resume() {
      if constexpr (std::is_void_v<T>)
        state->take();
      else
        return state->take();
    }
  };

  Awaiter operator co_await() & {
    requireValid();
    return Awaiter{state_};
  }
  Awaiter operator co_await() && {
    requireValid();
    return Awaiter{std::move(state_)};
  }

 private:
  void requireValid() const {
    if (!state_) throw std::logic_error("empty future");
  }
  void release() {
    if (state_) {
      state_->ownerGone();
      state_.reset();
    }
  }

  std::shared_ptr<State> state_;
};

// The producing side of a future that is not a coroutine. Copies share one future; when the last
// copy goes without completing, the future is abandoned.
template <class T>
class Completer {
 public:
  using Value = detail::Stored<T>;

  Completer() : core_(std::make_shared<Core>()) {}

  Future<T> future() const { return Future<T>(core_->state); }
  bool isCompleted() const { return core_->state->ready(); }

  void complete(Value value = {}) const { core_->state->setValue(std::move(value)); }
  void completeError(std::exception_ptr error) const { core_->state->setError(std::move(error)); }
  template <class E>
  void completeError(E error) const {
    completeError(std::make_exception_ptr(std::move(error)));
  }

 private:
  struct Core {
    std::shared_ptr<detail::FutureState<T>> state = std::make_shared<detail::FutureState<T>>();
    ~Core() { state->abandon(); }
  };
  std::shared_ptr<Core> core_;
};

// Completes after `duration` on the loop's clock.
Future<void> delay(Duration duration);

// Waits for every future; fails with the first error in order, dropping the errors after it.
template <class T>
Future<std::vector<T>> waitAll(std::vector<Future<T>> futures) {
  std::vector<T> values;
  values.reserve(futures.size());
  std::size_t i = 0;
  try {
    for (; i < futures.size(); ++i) values.push_back(co_await std::move(futures[i]));
  } catch (...) {
    for (++i; i < futures.size(); ++i) futures[i].ignore();
    throw;
  }
  co_return values;
}

Future<void> waitAll(std::vector<Future<void>> futures);

}  // namespace engine
