#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/future.h"

namespace app::storage {

// Runs read-modify-write work on one key strictly one after another, in the order it was
// started, so that two overlapping updates of a key cannot lose either. Work on different keys
// runs freely. Single-threaded: used from the UI loop only.
class KeyedSerializer {
 public:
  // Starts `work` once every earlier work of `key` has finished (at once when there is none).
  // The work is not tied to the caller's lifetime: a screen that closes does not cut an update
  // of the store in half.
  template <class T>
  engine::Future<T> run(std::string key, std::function<engine::Future<T>()> work) {
    engine::GuardScope unguarded(engine::Guard{});
    return runInTurn<T>(enter(std::move(key)), std::move(work));
  }

  // Completes when all work started so far has finished.
  engine::Future<void> idle();

 private:
  struct Turn {
    KeyedSerializer* owner;
    std::string key;
    std::uint64_t id;
    std::optional<engine::Future<void>> previous;
    engine::Completer<void> done;
  };
  // Ends a turn however its work ends (value, error or a destroyed frame).
  struct Leave {
    Turn* turn;
    ~Leave() { turn->owner->leave(*turn); }
  };

  Turn enter(std::string key);
  void leave(Turn& turn);

  template <class T>
  static engine::Future<T> runInTurn(Turn turn, std::function<engine::Future<T>()> work) {
    Leave leave{&turn};
    if (turn.previous) {
      auto previous = std::move(*turn.previous);
      turn.previous.reset();
      co_await std::move(previous);
    }
    co_return co_await work();
  }

  struct Tail {
    std::uint64_t id;
    engine::Completer<void> done;
  };
  std::unordered_map<std::string, Tail> tails_;
  std::uint64_t nextId_ = 1;
  std::size_t running_ = 0;
  std::vector<engine::Completer<void>> idleWaiters_;
};

}  // namespace app::storage
