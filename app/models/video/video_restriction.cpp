/*
 * Reads and writes the reply that says how much viewing is left. The envelope's reader passes its
 * `data` map to the inner reader, so a read error in either one stops the whole read. The view
 * count is the lenient field.
 */
#include "app/models/video/video_restriction.h"

#include <charconv>

#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"

namespace app::models {

namespace {

// The whole text must be an integer ("7"); "seven", "7.5" and an absent key give 0.
std::int64_t parsedInteger(const Json& map, std::string_view key) {
  auto found = map.find(key);
  if (found == map.end() || found->is_null()) return 0;
  const std::string text = textForm(JsonValue(*found));
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit: "7.5" yields 7 with `end` on the
  // dot, and the `end` test turns that into 0. Overflow sets `error` and gives 0 too.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

VideoRestrictionDataModel VideoRestrictionDataModel::fromJson(const Json& map) {
  requireMap(map, "VideoRestrictionDataModel");
  return {.timeLeft = requireText(map, "time_left"), .videoViewsLeft = parsedInteger(map, "video_views_left")};
}

Json VideoRestrictionDataModel::toJson() const { return Json{{"time_left", timeLeft}, {"video_views_left", videoViewsLeft}}; }

VideoRestrictionResponseModel VideoRestrictionResponseModel::fromJson(const Json& map) {
  requireMap(map, "VideoRestrictionResponseModel");
  return {.status = requireInt(map, "status"),
          .message = requireText(map, "message"),
          .data = VideoRestrictionDataModel::fromJson(requireObject(map, "data"))};
}

Json VideoRestrictionResponseModel::toJson() const {
  return Json{{"status", status}, {"message", message}, {"data", data.toJson()}};
}

}  // namespace app::models
