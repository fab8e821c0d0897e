#pragma once

#include "app/models/config/remote_value.h"
#include "app/models/json_read.h"

namespace app {

// The `current_affairs` section of the remote configuration: per kind of current-affairs content a
// switch, a position and a title. Values are kept as they arrived; the screen that uses one
// applies its own default.
struct CurrentAffairsRemoteConfig {
  ConfigValue VIDEOS_IN_CURRENT_AFFAIRS;
  ConfigValue VIDEOS_CURRENT_AFFAIRS_POSITION;
  ConfigValue DAILY_IN_CURRENT_AFFAIRS;
  ConfigValue DAILY_CURRENT_AFFAIRS_POSITION;
  ConfigValue MONTHLY_IN_CURRENT_AFFAIRS;
  ConfigValue MONTHLY_CURRENT_AFFAIRS_POSITION;
  ConfigValue QUIZ_IN_CURRENT_AFFAIRS;
  ConfigValue QUIZ_CURRENT_AFFAIRS_POSITION;
  ConfigValue PDF_IN_CURRENT_AFFAIRS;
  ConfigValue PDF_CURRENT_AFFAIRS_POSITION;
  ConfigValue BYTES_IN_CURRENT_AFFAIRS;
  ConfigValue BYTES_CURRENT_AFFAIRS_POSITION;
  ConfigValue VIDEOS_IN_CURRENT_AFFAIRS_TITLE;
  ConfigValue DAILY_IN_CURRENT_AFFAIRS_TITLE;
  ConfigValue MONTHLY_IN_CURRENT_AFFAIRS_TITLE;
  ConfigValue QUIZ_IN_CURRENT_AFFAIRS_TITLE;
  ConfigValue PDF_IN_CURRENT_AFFAIRS_TITLE;
  ConfigValue BYTES_IN_CURRENT_AFFAIRS_TITLE;

  // Reads every key above (absent keys stay empty, others are dropped); throws
  // models::JsonReadError for a value that is neither text nor null.
  static CurrentAffairsRemoteConfig fromJson(const models::Json& map);
  // Every key above in this order, null where there is no value.
  models::Json toJson() const;

  bool operator==(const CurrentAffairsRemoteConfig&) const = default;
};

}  // namespace app
