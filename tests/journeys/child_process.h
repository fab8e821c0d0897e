#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace journeys {

// A program the harness starts (the X server, the devserver, the app), with its output in a
// log file; stopped (SIGTERM, then SIGKILL after a bounded wait) when it goes.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // `environment` is added to (or, for an empty value, removed from) the harness's own.
  // `passFd`, when set, stays open in the child (Xvfb's -displayfd).
  void start(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
             const std::filesystem::path& log, std::optional<int> passFd = std::nullopt);
  void stop();
  bool running();
  pid_t pid() const { return pid_; }
  // The exit status once ended (waits up to `limitMs`); none while still running.
  std::optional<int> waitForExit(int limitMs);

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// The log file's text (empty when there is none).
std::string readFile(const std::filesystem::path& file);

}  // namespace journeys
