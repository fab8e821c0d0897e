#pragma once

#include "app/models/config/remote_value.h"
#include "app/models/json_read.h"

namespace app {

// The `filter_key` section of the remote configuration: exam and folder ids that filter tiles
// default to. Values are kept as they arrived; the screen that uses one applies its own default.
struct FilterKeyRemoteConfig {
  ConfigValue PAID_COURSES_FILTER_ONE_KEY;
  ConfigValue PAID_COURSES_FILTER_TWO_KEY;
  ConfigValue PAID_COURSES_FILTER_THREE_KEY;
  ConfigValue PAID_COURSES_FILTER_FOUR_KEY;
  ConfigValue FOLDER_COURSES_FILTER_ONE_KEY;
  ConfigValue FOLDER_COURSES_FILTER_TWO_KEY;
  ConfigValue FOLDER_COURSES_FILTER_THREE_KEY;
  ConfigValue FOLDER_COURSES_FILTER_FOUR_KEY;
  ConfigValue FOLDER_COURSES_FILTER_FIVE_KEY;
  ConfigValue FOLDER_COURSES_FILTER_SIX_KEY;
  ConfigValue FOLDER_COURSES_FILTER_SEVEN_KEY;
  ConfigValue FOLDER_COURSES_FILTER_EIGHT_KEY;
  ConfigValue BOTTOM_NAV_FOLDER_COURSE_FILTER_KEY;
  ConfigValue SECONDARY_MAIN_TILE_FILTER_KEY;
  ConfigValue MAIN_TILE_FILTER_KEY;
  ConfigValue FOLDER_COURSES_FILTER_FOLDER_ONE_KEY;
  ConfigValue FOLDER_COURSES_FILTER_FOLDER_TWO_KEY;
  ConfigValue FOLDER_COURSES_FILTER_FOLDER_THREE_KEY;
  ConfigValue FOLDER_COURSES_FILTER_FOLDER_FOUR_KEY;
  ConfigValue FOLDER_COURSES_FILTER_FOLDER_FIVE_KEY;
  ConfigValue FOLDER_COURSES_FILTER_FOLDER_SIX_KEY;
  ConfigValue FOLDER_COURSES_FILTER_FOLDER_SEVEN_KEY;
  ConfigValue FOLDER_COURSES_FILTER_FOLDER_EIGHT_KEY;

  // Reads every key above (absent keys stay empty, others are dropped); throws
  // models::JsonReadError for a value that is neither text nor null.
  static FilterKeyRemoteConfig fromJson(const models::Json& map);
  // Every key above in this order, null where there is no value.
  models::Json toJson() const;

  bool operator==(const FilterKeyRemoteConfig&) const = default;
};

}  // namespace app
