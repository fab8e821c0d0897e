/*
 * Reads the walk list strictly from JSON, writes it back under the same keys, and words a walk's
 * duration for display. Steps and times stay text in the model; walkingTimeText parses the
 * duration when it is shown.
 */
#include "app/models/walks/user_walk_data.h"

#include <charconv>

#include "app/models/catalogue/date_time_value.h"
#include "app/models/home/record_lists.h"
#include "app/models/json.h"
#include "fmt/format.h"

namespace app::models {

UserWalkData UserWalkData::fromJson(const Json& map) {
  requireMap(map, "UserWalkData");
  UserWalkData walk;
  walk.id = requireText(map, "id");
  walk.userId = requireText(map, "user_id");
  walk.noOfSteps = requireText(map, "no_of_steps");
  walk.walkingTime = requireText(map, "walking_time");
  walk.datetime = requireDateTime(map, "datetime");
  walk.enable = requireText(map, "enable");
  return walk;
}

Json UserWalkData::toJson() const {
  return Json{{"id", id},
              {"user_id", userId},
              {"no_of_steps", noOfSteps},
              {"walking_time", walkingTime},
              {"datetime", isoLocalText(datetime)},
              {"enable", enable}};
}

UserWalkingDataModel UserWalkingDataModel::fromJson(const Json& map) {
  requireMap(map, "UserWalkingDataModel");
  UserWalkingDataModel reply;
  reply.status = requireInt(map, "status");
  reply.msg = requireText(map, "msg");
  reply.data = home::requireRecords<UserWalkData>(map, "data");
  reply.message = requireText(map, "message");
  return reply;
}

Json UserWalkingDataModel::toJson() const {
  return Json{{"status", status}, {"msg", msg}, {"data", home::recordsJson(data)}, {"message", message}};
}

std::string walkingTimeText(const std::string& walkingTime) {
  long long seconds = 0;
  const char* end = walkingTime.data() + walkingTime.size();
  // `rest` must reach the end, or "90s" would pass as 90.
  auto [rest, error] = std::from_chars(walkingTime.data(), end, seconds);
  // Not a whole number: shown as received.
  if (error != std::errc() || rest != end) return walkingTime;
  // The original text is reused, so "007" reads "007 seconds". Negative values also end here.
  if (seconds < 60) return walkingTime + " seconds";
  // Whole minutes get one decimal and there is no hour unit: 3600 reads "60.0 min".
  if (seconds % 60 == 0) return fmt::format("{:.1f} min", static_cast<double>(seconds) / 60);
  // 3725 gives 3725 / 60 = 62 and a remainder of 5, so "62 min 5 secs".
  return fmt::format("{} min {} secs", seconds / 60, seconds % 60);
}

}  // namespace app::models
