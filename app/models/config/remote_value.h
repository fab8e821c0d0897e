#pragma once

#include <optional>
#include <string>

namespace app {

// One value of a remote-configuration section: the text that arrived, or none.
using ConfigValue = std::optional<std::string>;

// A switch that is on only when the value is "1".
bool isOn(const ConfigValue& value);
// A switch that is on unless the value is "0" (absent counts as on).
bool isOnUnlessOff(const ConfigValue& value);
// A tab position: the whole number the text holds, else `fallback` (absent, empty, "x").
int positionOr(const ConfigValue& value, int fallback);

}  // namespace app
