#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/core/future.h"

namespace engine {

template <class T>
class Stream;

namespace detail {

struct StreamDone {};

template <class T>
struct Subscriber {
  std::function<void(const T&)> onData;
  ErrorHandler onError;
  std::function<void()> onDone;
  bool active = true;
};

// A queue that keeps its storage: events come and go in bursts, and memory taken and freed
// every few events would cost more than the events themselves.
template <class E>
class Backlog {
 public:
  bool empty() const { return head_ == items_.size(); }
  void push(E item) { items_.push_back(std::move(item)); }
  E take() {
    E item = std::move(items_[head_++]);
    if (head_ == items_.size()) {
      items_.clear();
      head_ = 0;
    } else if (head_ >= 1024 && head_ * 2 >= items_.size()) {
      // A producer that keeps pace with the consumer never lets it empty: drop what was taken.
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
    return item;
  }

 private:
  std::vector<E> items_;
  std::size_t head_ = 0;
};

// Shared between a controller, its streams and their subscriptions. Events are delivered from the
// loop (never inside `add`), in order, to the subscribers present at delivery; a long backlog
// goes out over several turns of the loop, so that the loop's other work (a reply, a timer)
// waits for one turn's share of it, not for all of it.
template <class T>
class StreamCore : public std::enable_shared_from_this<StreamCore<T>> {
 public:
  using Event = std::variant<T, std::exception_ptr, StreamDone>;
  static constexpr std::size_t kEventsPerTurn = 64;

  explicit StreamCore(bool broadcast) : broadcast_(broadcast) {}

  bool broadcast() const { return broadcast_; }
  bool closed() const { return closed_; }
  bool hasListener() const { return !subscribers_.empty(); }

  void push(Event event) {
    if (closed_) return;
    if (std::holds_alternative<StreamDone>(event)) closed_ = true;
    // A broadcast stream with nobody listening drops what it is given; a single-subscription
    // stream keeps it for the listener to come.
    if (broadcast_ && subscribers_.empty() && !closed_) return;
    pending_.push(std::move(event));
    scheduleDrain();
  }

  std::shared_ptr<Subscriber<T>> subscribe(std::shared_ptr<Subscriber<T>> subscriber) {
    if (!broadcast_ && everListened_) throw std::logic_error("stream has already been listened to");
    everListened_ = true;
    subscribers_.push_back(subscriber);
    if (onListen && subscribers_.size() == 1) onListen();
    if (!pending_.empty() || (closed_ && broadcast_)) {
      if (closed_ && broadcast_ && pending_.empty()) pending_.push(StreamDone{});
      scheduleDrain();
    }
    return subscriber;
  }

  void unsubscribe(const std::shared_ptr<Subscriber<T>>& subscriber) {
    subscriber->active = false;
    auto it = std::find(subscribers_.begin(), subscribers_.end(), subscriber);
    if (it == subscribers_.end()) return;
    subscribers_.erase(it);
    if (subscribers_.empty() && onCancel) onCancel();
  }

  std::function<void()> onListen;
  std::function<void()> onCancel;

 private:
  void scheduleDrain() {
    if (drainScheduled_) return;
    if (!broadcast_ && subscribers_.empty()) return;
    drainScheduled_ = true;
    std::weak_ptr<StreamCore> weak = this->shared_from_this();
    postOrDrop([weak] {
      if (auto core = weak.lock()) core->drain();
    });
  }

  void drain() {
    drainScheduled_ = false;
    for (std::size_t delivered = 0; !pending_.empty(); ++delivered) {
      if (!broadcast_ && subscribers_.empty()) return;  // keep for a later listener
      if (delivered == kEventsPerTurn) return scheduleDrain();
      deliverToPresent(pending_.take());
    }
  }

  void deliverToPresent(const Event& event) {
    const bool done = std::holds_alternative<StreamDone>(event);
    auto each = [&](const std::shared_ptr<Subscriber<T>>& sub) {
      if (sub->active) deliver(*sub, event);
      if (done) sub->active = false;
    };
    // Callbacks may add or cancel subscribers: those present now are held. One, the usual
    // case, is held without copying the list.
    if (subscribers_.size() == 1) {
      const auto only = subscribers_.front();
      each(only);
    } else {
      const auto targets = subscribers_;
      for (const auto& sub : targets) each(sub);
    }
    if (done) subscribers_.clear();
  }

  static void deliver(Subscriber<T>& sub, const Event& event) {
    switch (event.index()) {
      case 0:
        if (sub.onData) sub.onData(std::get<0>(event));
        break;
      case 1:
        if (sub.onError)
          sub.onError(std::get<1>(event));
        else
          reportUncaughtError(std::get<1>(event));
        break;
      default:
        sub.active = false;
        if (sub.onDone) sub.onDone();
        break;
    }
  }

  bool broadcast_;
  bool closed_ = false;
  bool everListened_ = false;
  bool drainScheduled_ = false;
  Backlog<Event> pending_;
  std::vector<std::shared_ptr<Subscriber<T>>> subscribers_;
};

}  // namespace detail

// The listener's handle: it owns the subscription, and destroying it cancels. Cancelling from
// inside a callback is safe; nothing is delivered after it.
class StreamSubscription {
 public:
  StreamSubscription() = default;
  explicit StreamSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  StreamSubscription(StreamSubscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
  StreamSubscription& operator=(StreamSubscription&& other) noexcept {
    if (this != &other) {
      cancel();
      cancel_ = std::exchange(other.cancel_, {});
    }
    return *this;
  }
  ~StreamSubscription() { cancel(); }

  void cancel() {
    if (auto cancel = std::exchange(cancel_, {})) cancel();
  }
  bool active() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

template <class T>
class Stream {
 public:
  Stream() = default;
  explicit Stream(std::shared_ptr<detail::StreamCore<T>> core) : core_(std::move(core)) {}

  bool valid() const { return core_ != nullptr; }
  bool isBroadcast() const { return core_ && core_->broadcast(); }

  [[nodiscard]] StreamSubscription listen(std::function<void(const T&)> onData, ErrorHandler onError = {},
                                          std::function<void()> onDone = {}) const {
    if (!core_) throw std::logic_error("empty stream");
    auto sub = std::make_shared<detail::Subscriber<T>>();
    sub->onData = std::move(onData);
    sub->onError = std::move(onError);
    sub->onDone = std::move(onDone);
    core_->subscribe(sub);
    std::weak_ptr<detail::StreamCore<T>> weak = core_;
    return StreamSubscription([weak, sub] {
      if (auto core = weak.lock())
        core->unsubscribe(sub);
      else
        sub->active = false;
    });
  }

  // The first event; fails with the stream's first error, or with std::runtime_error when the
  // stream ends empty. The subscription lives in the stream, so nothing here keeps itself alive.
  Future<T> first() const {
    if (!core_) throw std::logic_error("empty stream");
    Completer<T> completer;
    auto sub = std::make_shared<detail::Subscriber<T>>();
    std::weak_ptr<detail::StreamCore<T>> weakCore = core_;
    std::weak_ptr<detail::Subscriber<T>> weakSub = sub;
    auto finish = [weakCore, weakSub] {
      auto core = weakCore.lock();
      auto self = weakSub.lock();
      if (core && self) core->unsubscribe(self);
    };
    sub->onData = [completer, finish](const T& value) {
      if (completer.isCompleted()) return;
      completer.complete(value);
      finish();
    };
    sub->onError = [completer, finish](std::exception_ptr error) {
      if (completer.isCompleted()) return;
      completer.completeError(error);
      finish();
    };
    sub->onDone = [completer] {
      if (!completer.isCompleted()) completer.completeError(std::runtime_error("stream ended without an element"));
    };
    core_->subscribe(sub);
    return completer.future();
  }

 private:
  std::shared_ptr<detail::StreamCore<T>> core_;
};

template <class T>
class StreamController {
 public:
  // A single-subscription stream: events wait for its one listener.
  StreamController() : core_(std::make_shared<detail::StreamCore<T>>(false)) {}
  static StreamController broadcast() { return StreamController(std::make_shared<detail::StreamCore<T>>(true)); }

  Stream<T> stream() const { return Stream<T>(core_); }
  void add(T value) const { core_->push(std::move(value)); }
  void addError(std::exception_ptr error) const { core_->push(std::move(error)); }
  template <class E>
  void addError(E error) const {
    addError(std::make_exception_ptr(std::move(error)));
  }
  void close() const { core_->push(detail::StreamDone{}); }

  bool isClosed() const { return core_->closed(); }
  bool hasListener() const { return core_->hasListener(); }
  void setOnListen(std::function<void()> callback) const { core_->onListen = std::move(callback); }
  void setOnCancel(std::function<void()> callback) const { core_->onCancel = std::move(callback); }

 private:
  explicit StreamController(std::shared_ptr<detail::StreamCore<T>> core) : core_(std::move(core)) {}
  std::shared_ptr<detail::StreamCore<T>> core_;
};

}  // namespace engine
