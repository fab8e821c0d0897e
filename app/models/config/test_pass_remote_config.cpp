/*
 * Carries the test-pass values between JSON and a record through one shared key table.
 */
#include "app/models/config/test_pass_remote_config.h"

#include <array>

#include "app/models/config/section_fields.h"
#include "app/models/json.h"

namespace app {

namespace {

using Self = TestPassRemoteConfig;

// The rows keep the default Presence::optional, so a missing price or image is not an error here.
constexpr std::array<SectionField<Self>, 5> fields{{
    SECTION_FIELD(TEST_PASS_ENABLED),
    SECTION_FIELD(TEST_PASS_PRICE),
    SECTION_FIELD(TEST_PASS_IMAGE),
    SECTION_FIELD(TEST_PASS_MANDATORY),
    SECTION_FIELD(TEST_PASS_TILE_AFTER_PURCHASE),
}};

}  // namespace

TestPassRemoteConfig TestPassRemoteConfig::fromJson(const models::Json& map) {
  TestPassRemoteConfig section;
  readFields(map, section, fields);
  return section;
}

models::Json TestPassRemoteConfig::toJson() const {
  models::Json map = models::Json::object();
  // Rows without a value are written as null, so the result has all five keys.
  writeFields(map, *this, fields);
  return map;
}

}  // namespace app
