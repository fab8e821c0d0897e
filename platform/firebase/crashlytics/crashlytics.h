#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/future.h"

namespace platform::firebase {

// One crash report.
struct CrashReport {
  std::string reason;                    // the error's text
  std::string context;                   // where it happened, when known
  std::vector<std::string> information;  // diagnostic lines
  std::string stackTrace;
  bool fatal = true;
};

// The crash reporter: each report is written at once as one JSON file in its folder (the app's
// data folder by default), tagged with the user identifier in force when it was recorded.
class Crashlytics {
 public:
  explicit Crashlytics(std::filesystem::path reportDir);

  // The run's reporter, writing under <app data>/crash_reports.
  static Crashlytics& instance();

  engine::Future<void> setUserIdentifier(std::string identifier);
  const std::string& userIdentifier() const { return userIdentifier_; }
  // A named value written with every later report ("onPdfScreen": "true"); the same key again
  // replaces the value.
  engine::Future<void> setCustomKey(std::string key, std::string value);
  const std::map<std::string, std::string>& customKeys() const { return customKeys_; }

  // Writes the report and returns its file. Never throws: a reporter that cannot write says so
  // on stderr, since there is nobody left to tell.
  std::optional<std::filesystem::path> record(const CrashReport& report);
  engine::Future<void> recordError(CrashReport report);

  const std::filesystem::path& reportDir() const { return reportDir_; }

 private:
  std::filesystem::path reportDir_;
  std::string userIdentifier_;
  std::map<std::string, std::string> customKeys_;
  std::uint64_t sequence_ = 0;
};

// The calling thread's stack, one frame a line.
std::string currentStackTrace();

}  // namespace platform::firebase
