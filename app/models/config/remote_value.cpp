/*
 * Interprets the optional text of a configuration value as a switch or a tab position, leaving the
 * stored text as it is.
 */
#include "app/models/config/remote_value.h"

#include <limits>

#include "app/models/json.h"

namespace app {

bool isOn(const ConfigValue& value) { return value == "1"; }

bool isOnUnlessOff(const ConfigValue& value) { return value != "0"; }

int positionOr(const ConfigValue& value, int fallback) {
  if (!value) return fallback;
  const auto number = models::asInt(models::Json(*value));
  // A number that int cannot hold gives the fallback, so the cast below keeps the value.
  if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
    return fallback;
  return static_cast<int>(*number);
}

}  // namespace app
