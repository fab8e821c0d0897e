#pragma once

#include "engine/views/build_context.h"
#include "engine/views/text_style.h"
#include "engine/widgets/text_field.h"

namespace app {

// The edition's decoration of the sign-in and registration fields (`registrationInputFieldStyle`),
// or the fields' own look when it sets none.
std::optional<engine::InputDecoration> registrationDecoration();

// The form of a sign-in or registration screen in the forms' padding (`StyleHelper::overAllPadding`).
// On a wide window it keeps to the main button's greatest width, centred, so that fields and
// texts line up with the button instead of running across the window.
engine::ViewRef formColumn(engine::BuildContext& context, engine::ViewRef column);
inline constexpr double maxFormWidth = 500;

// Text and cursor colour of the sign-in and registration fields.
inline constexpr engine::Color formTextColor = 0xFF606060;
inline engine::TextStyle formTextStyle() { return engine::TextStyle{.color = formTextColor}; }

}  // namespace app
