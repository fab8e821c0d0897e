#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <dirent.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/core/future.h"

namespace host::media::testing {

// The process's application on the offscreen platform; players find no sound server, so they
// play silently on the system timer unless a test gives them a device of its own.
inline QApplication& mediaTestApp() {
  static int argc = 1;
  static char name[] = "media-test";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("PULSE_SERVER", "unix:/nonexistent/brightfen-no-sound-server");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Runs Qt's loop (and with it the engine's) until `done` holds or `limit` passes.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QEventLoop wait;
    QTimer::singleShot(5, &wait, &QEventLoop::quit);
    wait.exec();
  }
  return true;
}

// The names of this process's threads, for failure messages.
inline std::string threadNames() {
  std::string names;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (dirent* entry = readdir(tasks)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
      std::string name;
      std::getline(comm, name);
      names += name + " ";
    }
    closedir(tasks);
  }
  return names;
}

// Threads of this process now, leaving out Qt's shared pool (it scales pictures for every
// view and lets its threads go after half a minute idle).
inline int threadCount() {
  int count = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (dirent* entry = readdir(tasks)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
      std::string name;
      std::getline(comm, name);
      count += name != "Thread (pooled)";
    }
    closedir(tasks);
  }
  return count;
}

// What a future ended with, once it has.
template <class T>
struct Outcome {
  bool done = false;
  std::exception_ptr error;
  std::optional<engine::detail::Stored<T>> value;
};

template <class T>
std::shared_ptr<Outcome<T>> watch(engine::Future<T> future) {
  auto outcome = std::make_shared<Outcome<T>>();
  if constexpr (std::is_void_v<T>) {
    future.then([outcome] { outcome->done = true; },
                [outcome](std::exception_ptr error) { outcome->error = error, outcome->done = true; });
  } else {
    future.then([outcome](T value) { outcome->value = std::move(value), outcome->done = true; },
                [outcome](std::exception_ptr error) { outcome->error = error, outcome->done = true; });
  }
  return outcome;
}

inline std::string errorText(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

}  // namespace host::media::testing
