#pragma once

#include "app/config/style_values.h"
#include "app/models/json_read.h"

namespace app {

// What a colour the app cannot read becomes: the toolkit's standard grey.
inline constexpr Argb tileFallbackColor = 0xFF9E9E9E;

// A tile colour from the app-settings document; never fails. A whole number is the ARGB value
// (its low 32 bits). A text loses every "#"; six hexadecimal digits are an opaque colour, eight
// carry their own alpha first. Anything else reads as `tileFallbackColor`.
Argb tileColorFromJson(const models::Json& value);

}  // namespace app
