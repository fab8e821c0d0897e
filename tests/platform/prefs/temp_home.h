/*
 * Points the XDG data, config and cache variables at subfolders of a fresh temporary directory
 * while an object lives, then restores the environment and deletes the directory. The await
 * functions drive a fake event loop until a future is ready, let the queued work finish and then
 * take the result. The environment belongs to the whole process, so nested objects must be
 * destroyed in reverse order.
 */
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/fake_event_loop.h"
#include "engine/core/future.h"

namespace testing_support {

// A private temporary folder that stands in for the user's data home while it lives.
class TempHome {
 public:
  TempHome() {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      // An unset variable is kept as nullopt, so that the destructor unsets it again instead of
      // leaving it empty.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "bf-store-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
  }
  ~TempHome() {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i])
        ::setenv(kVariables[i], saved_[i]->c_str(), 1);
      else
        ::unsetenv(kVariables[i]);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& dir() const { return dir_; }

 private:
  // Values in saved_ follow this order, since the destructor pairs the two by index.
  static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"};
  std::vector<std::optional<std::string>> saved_;
  std::filesystem::path dir_;
};

// Waits (in real time, the fake clock standing still) for work on the store's worker.
template <class T>
T await(engine::FakeEventLoop& loop, engine::Future<T> future) {
  loop.runUntil([&] { return future.isReady(); });
  loop.runUntilIdle();
  return future.get();
}

inline void await(engine::FakeEventLoop& loop, engine::Future<void> future) {
  loop.runUntil([&] { return future.isReady(); });
  loop.runUntilIdle();
  future.get();
}

}  // namespace testing_support
