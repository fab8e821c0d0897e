#pragma once

#include <memory>
#include <utility>

namespace engine {

// What a coroutine is tied to: once the token has expired, the coroutine is not resumed again;
// its frame is destroyed at the next wake-up instead, so it never touches a dead owner.
struct Guard {
  std::weak_ptr<const void> token;
  bool set = false;

  bool expired() const { return set && token.expired(); }
};

// The guard that coroutines created on this thread right now inherit. A guarded coroutine sets
// it again whenever it resumes, so whatever it starts is tied to the same owner.
Guard& ambientGuard();

class GuardScope {
 public:
  explicit GuardScope(Guard guard) : saved_(std::exchange(ambientGuard(), std::move(guard))) {}
  ~GuardScope() { ambientGuard() = std::move(saved_); }
  GuardScope(const GuardScope&) = delete;
  GuardScope& operator=(const GuardScope&) = delete;

 private:
  Guard saved_;
};

// Held by an owner (a bloc, a view state) whose coroutines and callbacks must stop when it goes.
class Lifetime {
 public:
  Guard guard() const { return Guard{token_, true}; }
  std::weak_ptr<const void> token() const { return token_; }
  bool alive() const { return token_ != nullptr; }
  // Ends the lifetime early (a bloc's close); destruction ends it too.
  void end() { token_.reset(); }

  // Runs `start` so that every coroutine it starts is tied to this lifetime.
  template <class F>
  decltype(auto) run(F&& start) const {
    GuardScope scope(guard());
    return std::forward<F>(start)();
  }

 private:
  std::shared_ptr<const void> token_ = std::make_shared<char>(0);
};

}  // namespace engine
