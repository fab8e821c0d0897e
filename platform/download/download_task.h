#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/http/http_request.h"

namespace platform {

// A task's states, by the numbers the downloader's messages and its task table carry.
enum class DownloadTaskStatus : int { undefined = 0, enqueued = 1, running = 2, complete = 3, failed = 4, canceled = 5, paused = 6 };

// One task as the downloader keeps it (a row of its task table).
struct DownloadTask {
  std::string taskId;
  DownloadTaskStatus status = DownloadTaskStatus::undefined;
  int progress = 0;  // percent, 0-100
  std::string url;
  std::string filename;
  std::string savedDir;
  std::int64_t timeCreated = 0;  // milliseconds since the epoch
  bool showNotification = false;
  bool openFileFromNotification = false;
  std::string error;  // why a failed task failed, for the student; empty otherwise

  std::filesystem::path target() const { return std::filesystem::path(savedDir) / filename; }
  bool operator==(const DownloadTask&) const = default;
};

// What to fetch and where to put it. The file appears under `savedDir/fileName` only once it is
// whole (and matches `expectedSize` and `sha256` where they are given).
struct DownloadRequest {
  std::string url{};
  HttpHeaders headers{};  // sent with every attempt (the Referer among them)
  std::filesystem::path savedDir{};
  std::string fileName{};
  bool showNotification = false;
  bool openFileFromNotification = false;
  std::optional<std::int64_t> expectedSize{};
  std::optional<std::string> sha256{};  // lower-case hex
};

// A report of a task's transfer, on the loop that made the downloader.
struct DownloadProgress {
  std::string taskId;
  DownloadTaskStatus status = DownloadTaskStatus::undefined;
  std::int64_t bytes = 0;               // held so far, the partial file included
  std::optional<std::int64_t> total{};  // when the server told
  double bytesPerSecond = 0;            // over the last report interval
  std::string error{};                  // set when the task failed
  bool operator==(const DownloadProgress&) const = default;
};

}  // namespace platform
