/*
 * Reads and writes the link entries of a content item: each fromJson checks that it got a map
 * before it looks up keys, and the matching toJson writes the same keys back. Paths are only
 * carried as text here, with no deciphering in either direction.
 */
#include "app/models/content/course_recorded_links.h"

#include "app/models/json.h"

namespace app::models {

CourseRecordedLiveStreamLink CourseRecordedLiveStreamLink::fromJson(const Json& map) {
  requireMap(map, "CourseRecordedLiveStreamLink");
  return {.quality = requireText(map, "quality"), .path = requireText(map, "path")};
}

Json CourseRecordedLiveStreamLink::toJson() const { return Json{{"quality", quality}, {"path", path}}; }

CourseRecordedDownloadLink CourseRecordedDownloadLink::fromJson(const Json& map) {
  requireMap(map, "CourseRecordedDownloadLink");
  // The size alone may be null without failing the read. The initialisers must stay in the order
  // in which the members are declared.
  return {.bitrate = requireText(map, "bitrate"),
          .quality = requireText(map, "quality"),
          .fileSize = requireIntOrNull(map, "file_size"),
          .path = requireText(map, "path")};
}

Json CourseRecordedDownloadLink::toJson() const {
  // An unset size is written as null and not left out, so the key is in the output either way.
  return Json{{"bitrate", bitrate}, {"quality", quality}, {"file_size", orNull(fileSize)}, {"path", path}};
}

CourseRecordedEncryptedLink CourseRecordedEncryptedLink::fromJson(const Json& map) {
  requireMap(map, "CourseRecordedEncryptedLink");
  return {.quality = requireText(map, "quality"), .path = requireText(map, "path")};
}

Json CourseRecordedEncryptedLink::toJson() const { return Json{{"quality", quality}, {"path", path}}; }

}  // namespace app::models
