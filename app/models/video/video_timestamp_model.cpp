/*
 * Converts a labelled video point to and from JSON under the same three keys, leaving both times
 * as text rather than parsing them.
 */
#include "app/models/video/video_timestamp_model.h"

#include "app/models/json.h"

namespace app::models {

VideoTimestampModel VideoTimestampModel::fromJson(const Json& map) {
  requireMap(map, "VideoTimestampModel");
  return {.fromTime = requireText(map, "from_time"), .toTime = requireText(map, "to_time"), .title = requireText(map, "title")};
}

Json VideoTimestampModel::toJson() const { return Json{{"from_time", fromTime}, {"to_time", toTime}, {"title", title}}; }

}  // namespace app::models
