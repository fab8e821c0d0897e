#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "app/helpers/logging.h"

namespace app::testing {

// Every request the app sends is written to the debug log as "API Called => <address> …"; the
// sign-in tests count them there.
class RequestLog {
 public:
  RequestLog() {
    setLogSink([this](const std::string& line) {
      std::lock_guard lock(mutex_);
      if (line.rfind("API Called => ", 0) == 0)
        lines_.push_back(line);
      else
        others_.push_back(line);
    });
  }
  ~RequestLog() { setLogSink({}); }

  // How many requests went to the endpoint `path` ("get/check_user_exist").
  std::size_t count(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& line : lines_)
      if (line.find("/" + path + " ") != std::string::npos) ++n;
    return n;
  }
  // Whether a debug line other than a request's holds `part`.
  bool logged(const std::string& part) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : others_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  // The logged line of the last request to `path`, empty when none went.
  std::string last(const std::string& path) const {
    std::lock_guard lock(mutex_);
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it)
      if (it->find("/" + path + " ") != std::string::npos) return *it;
    return {};
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::vector<std::string> others_;
};

}  // namespace app::testing
