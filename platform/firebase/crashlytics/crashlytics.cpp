/*
 * Keeps the user identifier and custom keys, and copies them into each crash report it writes as a
 * JSON file. Both must therefore be set before record() to appear in a report. The setters only
 * change memory and hand back finished futures, while recordError() is record() with the resulting
 * path dropped. currentStackTrace() stands apart and gives its text to whoever fills in a report.
 */
#include "platform/firebase/crashlytics/crashlytics.h"

#include <execinfo.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/paths/app_paths.h"

namespace platform::firebase {

Crashlytics::Crashlytics(std::filesystem::path reportDir) : reportDir_(std::move(reportDir)) {}

Crashlytics& Crashlytics::instance() {
  static Crashlytics crashlytics(paths::dataDir() / "crash_reports");
  return crashlytics;
}

engine::Future<void> Crashlytics::setUserIdentifier(std::string identifier) {
  userIdentifier_ = std::move(identifier);
  return engine::Future<void>::ready();
}

engine::Future<void> Crashlytics::setCustomKey(std::string key, std::string value) {
  customKeys_[std::move(key)] = std::move(value);
  return engine::Future<void>::ready();
}

std::optional<std::filesystem::path> Crashlytics::record(const CrashReport& report) {
  using namespace std::chrono;
  const auto millis = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  nlohmann::ordered_json json = {
      {"time", millis},
      {"fatal", report.fatal},
      {"userId", userIdentifier_},
      {"reason", report.reason},
      {"context", report.context},
      {"information", report.information},
      {"stackTrace", report.stackTrace},
      {"customKeys", customKeys_},
  };
  // A failure here is not examined: without the folder, opening the file below fails and is
  // reported there.
  std::error_code error;
  std::filesystem::create_directories(reportDir_, error);
  // Time, process id and a counter keep names apart: the first two reports of process 4211, even
  // in one millisecond, end in -4211-1.json and -4211-2.json.
  const auto file = reportDir_ / ("crash-" + std::to_string(millis) + "-" + std::to_string(::getpid()) + "-" +
                                  std::to_string(++sequence_) + ".json");
  std::ofstream out(file);
  out << json.dump(2) << '\n';
  // Closing flushes the buffer, so a full disk shows in the stream state tested next.
  out.close();
  if (!out) {
    std::fprintf(stderr, "crash report could not be written to %s: %s\n", file.c_str(), report.reason.c_str());
    return std::nullopt;
  }
  return file;
}

engine::Future<void> Crashlytics::recordError(CrashReport report) {
  record(report);
  return engine::Future<void>::ready();
}

std::string currentStackTrace() {
  void* frames[64];
  const int count = ::backtrace(frames, 64);
  char** symbols = ::backtrace_symbols(frames, count);
  std::string trace;
  for (int i = 0; i < count; ++i) {
    trace += symbols ? symbols[i] : "?";
    trace += '\n';
  }
  // The strings live in one malloc'd block, so a single free releases them. If the block could not
  // be allocated, the pointer is null, each frame became "?" and free does nothing.
  std::free(symbols);
  return trace;
}

}  // namespace platform::firebase
