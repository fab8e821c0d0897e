/*
 * Joins a video, its course and a timestamp into one JSON record and back, leaving both nested
 * records to their own converters.
 */
#include "app/models/video/video_history_data.h"

#include "app/models/catalogue/date_time_value.h"
#include "app/models/json.h"

namespace app::models {

VideoHistoryData VideoHistoryData::fromJson(const Json& map) {
  requireMap(map, "VideoHistoryData");
  // Braced initializers run in order, so a faulty video is reported before a faulty course or
  // timestamp.
  return {.videoData = CourseRecordData::fromJson(requireObject(map, "videoData")),
          .courseData = AllCourseData::fromJson(requireObject(map, "courseData")),
          .timestamp = requireDateTime(map, "timestamp")};
}

Json VideoHistoryData::toJson() const {
  return Json{{"videoData", videoData.toJson()}, {"courseData", courseData.toJson()}, {"timestamp", isoLocalText(timestamp)}};
}

}  // namespace app::models
