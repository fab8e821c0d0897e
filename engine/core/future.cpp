/*
 * Errors that nobody observes end at one process-wide handler, or on stderr when none is set.
 * Waiters are woken through the current thread's loop, and each thread keeps its own ambient
 * guard.
 */
#include "engine/core/future.h"

#include <cstdio>

namespace engine {

namespace {

ErrorHandler& uncaughtHandler() {
  static ErrorHandler handler;
  return handler;
}

void printError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Uncaught error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "Uncaught error of unknown type\n");
  }
}

bool isAbandonment(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const FutureAbandoned&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

Guard& ambientGuard() {
  thread_local Guard guard;
  return guard;
}

void setUncaughtErrorHandler(ErrorHandler handler) { uncaughtHandler() = std::move(handler); }

void reportUncaughtError(std::exception_ptr error) {
  if (!error || isAbandonment(error)) return;
  if (auto& handler = uncaughtHandler())
    handler(error);
  else
    printError(error);
}

namespace detail {

void postOrDrop(Task task) {
  // Without a loop (teardown) the task is destroyed here, which destroys any frame it owns.
  if (auto* loop = EventLoop::currentOrNull()) loop->post(std::move(task));
}

}  // namespace detail

Future<void> delay(Duration duration) {
  Completer<void> completer;
  auto future = completer.future();
  // The timer's copy keeps the completer alive; if the timer is dropped unfired, that last copy
  // goes and the future is abandoned.
  EventLoop::current().postAfter(duration, [completer] { completer.complete(); });
  return future;
}

Future<void> waitAll(std::vector<Future<void>> futures) {
  std::size_t i = 0;
  try {
    for (; i < futures.size(); ++i) co_await std::move(futures[i]);
  } catch (...) {
    // Awaiting goes in order, so when index 1 of three fails, only index 2 is left; ignoring it
    // keeps a later error from being reported as uncaught.
    for (++i; i < futures.size(); ++i) futures[i].ignore();
    throw;
  }
}

}  // namespace engine
