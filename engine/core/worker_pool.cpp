/*
 * Keeps a fixed set of threads that take jobs first in, first out from one queue under a mutex,
 * and sleep on a doorbell while it is empty. The pool is built on the first submitToWorker call
 * and joined at program exit.
 */
#include "engine/core/worker_pool.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/doorbell.h"

namespace engine {

namespace {

class WorkerPool {
 public:
  WorkerPool() {
    // Network calls block for their whole time-out, so keep more threads than cores.
    const unsigned count = std::max(8u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
  }
  ~WorkerPool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    doorbell_.ringAll();
    for (auto& t : threads_) t.join();
  }
  void submit(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    doorbell_.ring();
  }

 private:
  void work() {
    for (;;) {
      std::function<void()> job;
      // Taken before the queue is checked, so a job submitted between that check and the wait
      // still ends the wait.
      const std::uint32_t ticket = doorbell_.ticket();
      {
        std::lock_guard lock(mutex_);
        if (!jobs_.empty()) {
          job = std::move(jobs_.front());
          jobs_.pop_front();
        } else if (stopping_) {
          // Reached only with an empty queue, so jobs queued before shutdown still run.
          return;
        }
      }
      if (job)
        job();
      else
        doorbell_.wait(ticket);
    }
  }

  std::mutex mutex_;
  Doorbell doorbell_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace

void submitToWorker(std::function<void()> job) {
  static WorkerPool pool;
  pool.submit(std::move(job));
}

}  // namespace engine
