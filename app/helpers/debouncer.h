#pragma once

#include <exception>
#include <functional>
#include <type_traits>

#include "engine/core/future.h"
#include "engine/core/timer.h"

namespace app {

// Delay-and-replace: `call` runs its action after the delay unless another call (or `cancel`)
// comes first. The returned future completes after the action has run (for an action that
// returns a future: after that one). A replaced call never runs and its future never gets a
// value; its waiters are released as abandoned, so nothing waits forever in memory.
class Debouncer {
 public:
  explicit Debouncer(engine::Duration delay) : delay_(delay) {}

  template <class F>
  engine::Future<void> call(F action) {
    return schedule([action = std::move(action)](engine::Completer<void> done) mutable {
      using Result = std::invoke_result_t<F&>;
      if constexpr (std::is_void_v<Result>) {
        action();
        done.complete();
      } else {
        // A failing action leaves this call's future without a value; its error is the action's
        // own uncaught error.
        action().then([done](auto&&...) { done.complete(); });
      }
    });
  }

  // Drops the pending action, if any.
  void cancel() { timer_.cancel(); }
  bool isPending() const { return timer_.isActive(); }

 private:
  engine::Future<void> schedule(std::function<void(engine::Completer<void>)> run);

  engine::Duration delay_;
  engine::Timer timer_;
};

}  // namespace app
