/*
 * Reads and writes the current affairs section through one table of fields, which both directions
 * walk. The table decides which keys are known and the order they are written in. Values are
 * passed on without being interpreted here, positions included.
 */
#include "app/models/config/current_affairs_remote_config.h"

#include <array>

#include "app/models/config/section_fields.h"
#include "app/models/json.h"

namespace app {

namespace {

using Self = CurrentAffairsRemoteConfig;

// A new key needs a member in the struct and an entry here, and the array size must grow with it,
// since one entry too many does not compile. A member without an entry would be neither read nor
// written.
constexpr std::array<SectionField<Self>, 18> fields{{
    SECTION_FIELD(VIDEOS_IN_CURRENT_AFFAIRS),
    SECTION_FIELD(VIDEOS_CURRENT_AFFAIRS_POSITION),
    SECTION_FIELD(DAILY_IN_CURRENT_AFFAIRS),
    SECTION_FIELD(DAILY_CURRENT_AFFAIRS_POSITION),
    SECTION_FIELD(MONTHLY_IN_CURRENT_AFFAIRS),
    SECTION_FIELD(MONTHLY_CURRENT_AFFAIRS_POSITION),
    SECTION_FIELD(QUIZ_IN_CURRENT_AFFAIRS),
    SECTION_FIELD(QUIZ_CURRENT_AFFAIRS_POSITION),
    SECTION_FIELD(PDF_IN_CURRENT_AFFAIRS),
    SECTION_FIELD(PDF_CURRENT_AFFAIRS_POSITION),
    SECTION_FIELD(BYTES_IN_CURRENT_AFFAIRS),
    SECTION_FIELD(BYTES_CURRENT_AFFAIRS_POSITION),
    SECTION_FIELD(VIDEOS_IN_CURRENT_AFFAIRS_TITLE),
    SECTION_FIELD(DAILY_IN_CURRENT_AFFAIRS_TITLE),
    SECTION_FIELD(MONTHLY_IN_CURRENT_AFFAIRS_TITLE),
    SECTION_FIELD(QUIZ_IN_CURRENT_AFFAIRS_TITLE),
    SECTION_FIELD(PDF_IN_CURRENT_AFFAIRS_TITLE),
    SECTION_FIELD(BYTES_IN_CURRENT_AFFAIRS_TITLE),
}};

}  // namespace

CurrentAffairsRemoteConfig CurrentAffairsRemoteConfig::fromJson(const models::Json& map) {
  CurrentAffairsRemoteConfig section;
  // Fills the local section in place; if a value is refused, the exception leaves before anything
  // is returned.
  readFields(map, section, fields);
  return section;
}

models::Json CurrentAffairsRemoteConfig::toJson() const {
  // Starts as an object, so the result is a map and not null whatever the fields hold.
  models::Json map = models::Json::object();
  writeFields(map, *this, fields);
  return map;
}

}  // namespace app
