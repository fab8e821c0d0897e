/*
 * Cancels the waiting timer before starting the next, so the latest call replaces an earlier one,
 * and reports whatever a run throws.
 */
#include "app/helpers/debouncer.h"

namespace app {

engine::Future<void> Debouncer::schedule(std::function<void(engine::Completer<void>)> run) {
  timer_.cancel();
  engine::Completer<void> done;
  auto future = done.future();
  timer_ = engine::Timer::oneShot(delay_, [run = std::move(run), done]() mutable {
    try {
      run(std::move(done));
    } catch (...) {
      engine::reportUncaughtError(std::current_exception());
    }
  });
  return future;
}

}  // namespace app
