#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/core/future.h"
#include "platform/prefs/prefs_file.h"
#include "platform/prefs/prefs_value.h"

namespace platform {

// The store's in-memory copy of the file: what reads see.
using PrefValues = std::unordered_map<std::string, PrefValue>;

// A write on its way to the file, in one allocation (a burst of writes pays for little else on
// the UI thread): the write, which the worker reads in place; what it replaced in the in-memory
// copy, so that a write whose commit fails can be taken back; and the state of the future that
// its caller waits on, none for a held write.
struct PendingWrite {
  struct KeyBefore {
    std::optional<PrefValue> value;  // none: the key was absent
  };
  struct AllBefore {
    PrefValues values;  // everything a clear took away
  };
  using Before = std::variant<std::monostate, KeyBefore, AllBefore>;
  using Caller = std::variant<std::monostate, engine::Future<bool>::State, engine::Future<void>::State>;

  template <class Kind>
  explicit PendingWrite(Kind kind) : write(std::move(kind)) {}

  // Applies the write to the copy, keeping what it replaced there.
  void applyTo(PrefValues& values);
  // Undoes `applyTo`: writes still on their way are taken back newest first.
  void takeBack(PrefValues& values);
  // Completes the caller's future with whether the commit succeeded.
  void answer(bool ok);
  // The store went away first: the caller's future is abandoned.
  void abandon();

  // The future of the write's caller (bool: whether it was saved) or of a flush (void).
  template <class T>
  static engine::Future<T> futureOf(const std::shared_ptr<PendingWrite>& pending) {
    using State = typename engine::Future<T>::State;
    auto& state = pending->caller.template emplace<State>();
    return engine::Future<T>(std::shared_ptr<State>(pending, &state));
  }

  prefs_file::Write write;
  Before before;
  Caller caller;
};

}  // namespace platform
