/*
 * Reads and writes the toolbar values through one key table, so both directions use the same keys.
 */
#include "app/models/config/sections.h"

#include <array>

#include "app/models/config/section_fields.h"
#include "app/models/json.h"

namespace app {

namespace {

using Self = Sections;

// The count must equal the rows: a spare slot would hold an empty key and a null member pointer.
constexpr std::array<SectionField<Self>, 3> fields{{
    SECTION_FIELD(TOOLBAR_SEARCH),
    SECTION_FIELD(TOOLBAR_NOTIFICATION),
    SECTION_FIELD(TOOLBAR_BROADCAST),
}};

}  // namespace

Sections Sections::fromJson(const models::Json& map) {
  Sections section;
  readFields(map, section, fields);
  return section;
}

models::Json Sections::toJson() const {
  models::Json map = models::Json::object();
  writeFields(map, *this, fields);
  return map;
}

}  // namespace app
