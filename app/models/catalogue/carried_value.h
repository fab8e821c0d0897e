#pragma once

#include <string>

#include "app/models/json_read.h"

namespace app::models {

// The form in which readers compare a value carried as it arrived: a text unchanged, a number in
// its decimal digits, true/false as "true"/"false", null as "null" (a list or map as its JSON).
// So a flag sent as "1" or as 1 reads the same.
std::string textForm(const JsonValue& value);

// The text form, or "" for null (a value that is absent).
std::string textOrBlank(const JsonValue& value);

// A flag: on exactly when the text form is "1".
bool isFlagOn(const JsonValue& value);

}  // namespace app::models
