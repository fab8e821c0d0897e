#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/future.h"

namespace engine {

// Runs blocking work (network, disk, big decodes) off the UI thread.
void submitToWorker(std::function<void()> job);

// Runs `work` on a worker thread; the future completes on the calling thread's loop. A result
// that arrives after that loop has gone is dropped.
template <class F>
auto runOnWorker(F work) -> Future<std::invoke_result_t<F&>> {
  using R = std::invoke_result_t<F&>;
  using State = detail::FutureState<R>;
  auto state = std::make_shared<State>();
  auto inbox = EventLoop::current().inbox();
  auto shared = std::make_shared<F>(std::move(work));
  submitToWorker([state, inbox, shared] {
    std::exception_ptr error;
    std::shared_ptr<detail::Stored<R>> value;
    try {
      if constexpr (std::is_void_v<R>) {
        (*shared)();
        value = std::make_shared<detail::Unit>();
      } else {
        value = std::make_shared<R>((*shared)());
      }
    } catch (...) {
      error = std::current_exception();
    }
    inbox->post([state, value, error] {
      if (error)
        state->setError(error);
      else
        state->setValue(std::move(*value));
    });
  });
  return Future<R>(state);
}

}  // namespace engine
