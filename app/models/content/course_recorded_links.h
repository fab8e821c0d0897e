#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// The link entries of a content item. Every key but `file_size` is required text; the path is
// enciphered (whoever plays or downloads it deciphers it). A gap fails the read (JsonReadError).

struct CourseRecordedLiveStreamLink {
  std::string quality;
  std::string path;

  static CourseRecordedLiveStreamLink fromJson(const Json& map);
  Json toJson() const;  // quality, path
  bool operator==(const CourseRecordedLiveStreamLink&) const = default;
};

struct CourseRecordedDownloadLink {
  std::string bitrate;
  std::string quality;
  std::optional<std::int64_t> fileSize;  // may be null
  std::string path;

  static CourseRecordedDownloadLink fromJson(const Json& map);
  Json toJson() const;  // bitrate, quality, file_size, path
  // The path between line breaks, for debug lines.
  std::string toString() const { return "\n" + path + "\n"; }
  bool operator==(const CourseRecordedDownloadLink&) const = default;
};

struct CourseRecordedEncryptedLink {
  std::string quality;
  std::string path;

  static CourseRecordedEncryptedLink fromJson(const Json& map);
  Json toJson() const;  // quality, path
  std::string toString() const { return path; }
  bool operator==(const CourseRecordedEncryptedLink&) const = default;
};

}  // namespace app::models
