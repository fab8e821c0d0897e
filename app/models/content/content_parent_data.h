#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One folder node of a folder course's content tree, as the parent lookup answers it. Every
// field is a text, none when absent; both directions read one key table.
struct ContentParentData {
  using Text = std::optional<std::string>;
  Text id, creatorId, vuid, title, description, liveLink, link, image, status, type, liveType, enable, parentId;
  Text courseId, createdAt, lastModifiedAt, streamStatus, eventDate, room, recordings, rtmpUrl, liveHlsUrls;
  Text sortingparam, appStatus, testId, deleted, uniqueidentity, videosCount, filesCount, testsCount, duration;
  Text maxPerVideoViews, maxVideoWatchTime, recordingType, savePdf, dateAndTime;

  static ContentParentData fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const ContentParentData&) const = default;
};

// The reply of "get/parent_folder_contents": the chain of folders above the asked one.
struct FolderCourseContentParent {
  std::optional<std::string> message;
  std::optional<std::int64_t> status;
  std::optional<std::vector<ContentParentData>> data;  // none when the reply has no `data`
  std::optional<std::int64_t> total;

  static FolderCourseContentParent fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const FolderCourseContentParent&) const = default;
};

}  // namespace app::models
