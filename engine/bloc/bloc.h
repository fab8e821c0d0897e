/*
 * Runs coroutine handlers for events and turns what they emit into states. on files a handler
 * under the position of its event type, add finds it again by the event's index, and dispatch
 * applies the overlap rule before start runs it. Each run has its own emitter in the handler's
 * running list, which decides whether a sequential event waits or a droppable one is dropped. A
 * handler must be registered before its events are added.
 */
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/bloc/bloc_base.h"
#include "engine/bloc/emitter.h"

namespace engine {

// How the events of one handler overlap: all at once (the default), one after another, new ones
// ignored while one runs, or a new one replacing the running one (whose emitter is then done).
enum class EventTransformer { concurrent, sequential, droppable, restartable };

inline EventTransformer concurrent() { return EventTransformer::concurrent; }
inline EventTransformer sequential() { return EventTransformer::sequential; }
inline EventTransformer droppable() { return EventTransformer::droppable; }
inline EventTransformer restartable() { return EventTransformer::restartable; }

namespace detail {

template <class E, class V>
struct VariantIndex;

// Position of E in the variant, found at compile time: for std::variant<int, bool, float> and
// bool, matches is {false, true, false} and value is 1.
template <class E, class... Ts>
struct VariantIndex<E, std::variant<Ts...>> {
  static constexpr std::size_t value = [] {
    constexpr bool matches[] = {std::is_same_v<E, Ts>...};
    for (std::size_t i = 0; i < sizeof...(Ts); ++i)
      if (matches[i]) return i;
    return sizeof...(Ts);
  }();
  static_assert(value < sizeof...(Ts), "the event type is not part of the bloc's event variant");
};

template <class Event>
struct EventKinds {
  static constexpr std::size_t count = 1;
  static std::size_t of(const Event&) { return 0; }
  template <class E>
  static constexpr std::size_t index = 0;
};

template <class... Ts>
struct EventKinds<std::variant<Ts...>> {
  static constexpr std::size_t count = sizeof...(Ts);
  static std::size_t of(const std::variant<Ts...>& event) { return event.index(); }
  template <class E>
  static constexpr std::size_t index = VariantIndex<E, std::variant<Ts...>>::value;
};

}  // namespace detail

// Business logic of one feature. Events (a std::variant of small structs, or one type) are added
// from the view; each event type has one coroutine handler registered with `on<E>` in the
// constructor, which emits states through its emitter.
template <class Event, class State>
class Bloc : public BlocBase<State> {
 public:
  using BlocBase<State>::BlocBase;
  // Done here, while handlers_ still exists; the base destructor's own closeBase then returns at
  // once.
  ~Bloc() override { close(); }

  void add(Event event) {
    if (this->isClosed()) {
      this->onError(std::make_exception_ptr(std::logic_error("cannot add an event after the bloc was closed")));
      return;
    }
    const std::size_t kind = Kinds::of(event);
    if (kind >= handlers_.size() || !handlers_[kind]) {
      this->onError(std::make_exception_ptr(std::logic_error("no handler registered for event " + std::to_string(kind))));
      return;
    }
    dispatch(*handlers_[kind], std::move(event));
  }

  // Emitters are marked done before the base closes, which completes the futures that forEach and
  // onEach gave out. A second call changes nothing.
  void close() {
    for (auto& handler : handlers_)
      if (handler) {
        for (auto& emitter : handler->running) emitter->markDone();
        handler->queue.clear();
      }
    this->closeBase();
  }

 protected:
  // `handler` is called as handler(E event, Emitter<State>& emit) and returns Future<void>.
  template <class E, class H>
  void on(H handler, EventTransformer transformer = EventTransformer::concurrent) {
    constexpr std::size_t kind = Kinds::template index<E>;
    if (handlers_.size() < Kinds::count) handlers_.resize(Kinds::count);
    if (handlers_[kind]) throw std::logic_error("a handler for this event type is already registered");
    auto entry = std::make_unique<Handler>();
    entry->transformer = transformer;
    // The entry keeps the handler for as long as the bloc exists, since a coroutine lambda still
    // reads its captures from the closure after it resumes.
    entry->run = [handler = std::move(handler)](Event event, Emitter<State>& emit) mutable -> Future<void> {
      if constexpr (std::is_same_v<E, Event>)
        return handler(std::move(event), emit);
      else
        return handler(std::get<E>(std::move(event)), emit);
    };
    handlers_[kind] = std::move(entry);
  }

 private:
  using Kinds = detail::EventKinds<Event>;

  struct Handler {
    EventTransformer transformer = EventTransformer::concurrent;
    std::function<Future<void>(Event, Emitter<State>&)> run;
    std::vector<std::shared_ptr<Emitter<State>>> running;
    std::deque<Event> queue;
  };

  void dispatch(Handler& handler, Event event) {
    switch (handler.transformer) {
      case EventTransformer::concurrent:
        start(handler, std::move(event));
        break;
      case EventTransformer::sequential:
        // Queued even when idle, so that events share one path: the first is popped at once, and
        // two more added during its run wait in order.
        handler.queue.push_back(std::move(event));
        if (handler.running.empty()) startNext(handler);
        break;
      case EventTransformer::droppable:
        if (handler.running.empty()) start(handler, std::move(event));
        break;
      case EventTransformer::restartable:
        // The old runs are not aborted: their emitters ignore further emissions and cancel their
        // subscriptions, and each leaves the list when its own future finishes.
        for (auto& emitter : handler.running) emitter->markDone();
        start(handler, std::move(event));
        break;
    }
  }

  void startNext(Handler& handler) {
    if (handler.queue.empty()) return;
    Event next = std::move(handler.queue.front());
    handler.queue.pop_front();
    start(handler, std::move(next));
  }

  void start(Handler& handler, Event event) {
    auto emitter = std::make_shared<Emitter<State>>([this](State state) { this->emitState(std::move(state)); });
    // Listed before the handler runs, so an event added from inside it already sees this run.
    handler.running.push_back(emitter);
    Future<void> run = this->lifetime_.run([&] { return handler.run(std::move(event), *emitter); });
    auto alive = this->lifetime_.token();
    Handler* entry = &handler;
    // Holds the emitter, which the handler knows only by reference, until the run has ended. The
    // token is checked before anything of the bloc is touched, because the bloc may be gone by
    // then.
    auto finished = [this, alive, entry, emitter] {
      if (alive.expired()) return;
      emitter->markDone();
      std::erase(entry->running, emitter);
      if (entry->transformer == EventTransformer::sequential) startNext(*entry);
    };
    // A failure is reported and then cleaned up like a success, so a failed sequential event does
    // not block the queue. finished checks the token again because onError is virtual and may
    // close the bloc.
    run.then(finished, [this, alive, finished](std::exception_ptr error) {
      if (alive.expired()) return;
      this->onError(error);
      finished();
    });
  }

  std::vector<std::unique_ptr<Handler>> handlers_;
};

}  // namespace engine

// As ENGINE_CUBIT_EXTERN / ENGINE_CUBIT_INSTANTIATE (engine/bloc/bloc_base.h), for a bloc:
// ENGINE_BLOC_EXTERN(app::FooEvent, app::FooState) after the class in its header,
// ENGINE_BLOC_INSTANTIATE(app::FooEvent, app::FooState) in its .cpp.
#define ENGINE_BLOC_EXTERN(Event, State)              \
  extern template class engine::Bloc<Event, State>; \
  extern template class engine::Emitter<State>;     \
  ENGINE_STATE_TEMPLATES_(extern, State)
// The empty first argument turns the extern declarations into definitions, which the linker needs
// from one .cpp.
#define ENGINE_BLOC_INSTANTIATE(Event, State) \
  template class engine::Bloc<Event, State>;  \
  template class engine::Emitter<State>;      \
  ENGINE_STATE_TEMPLATES_(, State)
