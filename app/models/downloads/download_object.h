#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/models/downloads/course_wise_download_data.h"
#include "app/models/json_read.h"
#include "platform/download/download_task.h"

namespace app::models {

// One stored download: what was fetched, from where, into which file, and its bucket.
struct DownloadObject {
  std::string id;
  std::string name;
  std::string imageLink;
  std::string downloadLink;  // also joins the record to its downloader task
  std::string type;          // "VIDEO" or "PDF"
  std::string savedPath;
  std::string saveFlag = "0";
  std::int64_t progress = 0;
  std::optional<std::string> quorvelVersion{};
  std::optional<std::string> m3u8Path{};
  CourseWiseDownloadData courseWiseDownloadData{};

  // "id", "downloadLink", "name", "type", "savedPath" required text; "imageLink" may be missing
  // or null; "progress" decimal text; "courseWiseDownloadData" a map (JsonReadError otherwise).
  // "saveFlag" is not read.
  static DownloadObject fromJson(const Json& map);
  Json toJsonfromDownloadObject() const;
  void markAsComplete() { progress = 100; }
  bool isZip() const;
  std::string toString() const;
  bool operator==(const DownloadObject&) const = default;
};

// A downloader task joined with its stored record and the completion flag stored for it.
struct CombinedDownloadData {
  platform::DownloadTask downloadTask;
  DownloadObject downloadObject;
  bool isCompleted = false;
  bool operator==(const CombinedDownloadData&) const = default;
};

}  // namespace app::models
