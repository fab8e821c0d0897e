#pragma once

#include "engine/views/text_style.h"
#include "engine/widgets/text_field.h"

namespace app {

// The edition's decoration of the sign-in and registration fields (`registrationInputFieldStyle`),
// or the fields' own look when it sets none.
std::optional<engine::InputDecoration> registrationDecoration();

// Text and cursor colour of the sign-in and registration fields.
inline constexpr engine::Color formTextColor = 0xFF606060;
inline engine::TextStyle formTextStyle() { return engine::TextStyle{.color = formTextColor}; }

}  // namespace app
