#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/future.h"
#include "engine/core/stream.h"

namespace engine {

// Given to one run of an event handler. Once the handler has finished (or was replaced by a
// restartable transformer, or the bloc closed) the emitter is done and ignores emissions.
template <class State>
class Emitter {
 public:
  explicit Emitter(std::function<void(State)> sink) : sink_(std::move(sink)) {}
  Emitter(const Emitter&) = delete;
  Emitter& operator=(const Emitter&) = delete;
  ~Emitter() { markDone(); }

  void operator()(State state) {
    if (!done_) sink_(std::move(state));
  }
  bool isDone() const { return done_; }

  // Emits `onData(value)` for each value of `stream` until it ends or the emitter is done. An
  // error goes to `onError` when given (its state is emitted); otherwise it fails the future.
  template <class T>
  Future<void> forEach(Stream<T> stream, std::function<State(const T&)> onData,
                       std::function<State(std::exception_ptr)> onError = {}) {
    return follow<T>(std::move(stream), [this, onData](const T& value) { (*this)(onData(value)); },
                     onError ? std::function<void(std::exception_ptr)>(
                                   [this, onError](std::exception_ptr e) { (*this)(onError(e)); })
                             : std::function<void(std::exception_ptr)>{});
  }

  // Like forEach, for handlers that decide themselves what to emit.
  template <class T>
  Future<void> onEach(Stream<T> stream, std::function<void(const T&)> onData, ErrorHandler onError = {}) {
    return follow<T>(std::move(stream), std::move(onData), std::move(onError));
  }

  void markDone() {
    if (done_) return;
    done_ = true;
    for (auto& sub : subscriptions_) sub.cancel();
    for (auto& follower : followers_) follower.complete();
    followers_.clear();
  }

 private:
  template <class T>
  Future<void> follow(Stream<T> stream, std::function<void(const T&)> onData, ErrorHandler onError) {
    Completer<void> completer;
    if (done_) {
      completer.complete();
      return completer.future();
    }
    followers_.push_back(completer);
    const std::size_t index = subscriptions_.size();
    subscriptions_.push_back(stream.listen(
        [this, onData](const T& value) {
          if (!done_) onData(value);
        },
        [this, completer, onError, index](std::exception_ptr error) {
          if (done_ || completer.isCompleted()) return;
          if (onError) {
            onError(error);
            return;
          }
          subscriptions_[index].cancel();
          completer.completeError(error);
        },
        [completer] {
          if (!completer.isCompleted()) completer.complete();
        }));
    return completer.future();
  }

  std::function<void(State)> sink_;
  std::vector<StreamSubscription> subscriptions_;
  std::vector<Completer<void>> followers_;
  bool done_ = false;
};

}  // namespace engine
