#pragma once

#include "app/models/config/remote_value.h"
#include "app/models/json_read.h"

namespace app {

// The `test_pass` section of the remote configuration: the sale of test passes and their home
// tile. Values are kept as they arrived; the screen that uses one applies its own default.
struct TestPassRemoteConfig {
  ConfigValue TEST_PASS_ENABLED;
  ConfigValue TEST_PASS_PRICE;
  ConfigValue TEST_PASS_IMAGE;
  ConfigValue TEST_PASS_MANDATORY;
  ConfigValue TEST_PASS_TILE_AFTER_PURCHASE;

  // Reads every key above (absent keys stay empty, others are dropped); throws
  // models::JsonReadError for a value that is neither text nor null.
  static TestPassRemoteConfig fromJson(const models::Json& map);
  // Every key above in this order, null where there is no value.
  models::Json toJson() const;

  bool operator==(const TestPassRemoteConfig&) const = default;
};

}  // namespace app
