/*
 * Moves one key between a JSON section and an optional text, as the per-row step of readFields and
 * writeFields.
 */
#include "app/models/config/section_fields.h"

#include "app/models/json.h"

namespace app {

ConfigValue readSectionValue(const models::Json& section, std::string_view key, Presence presence) {
  if (presence == Presence::required) return models::requireText(section, key);
  return models::requireTextOrNull(section, key);
}

void writeSectionValue(models::Json& section, std::string_view key, const ConfigValue& value) {
  // No value still writes its key, as null.
  section[std::string(key)] = value ? models::Json(*value) : models::Json(nullptr);
}

}  // namespace app
