#pragma once

#include <functional>
#include <string>

#include "app/helpers/style_helper.h"
#include "engine/views/view.h"
#include "engine/widgets/buttons.h"
#include "engine/widgets/decoration.h"

namespace app {

// The edition's button styles are plain values; the buttons draw with the engine's style.
inline engine::ButtonStyle toButtonStyle(const ButtonStyleValue& value) {
  engine::ButtonStyle style{.backgroundColor = engine::Color(value.background),
                            .borderRadius = engine::BorderRadius::circular(value.cornerRadius),
                            .elevation = value.elevation};
  if (value.border) style.side = engine::BorderSide{.color = engine::Color(value.border->color), .width = value.border->width};
  if (value.labelWeight) style.textStyle = engine::TextStyle{.fontWeight = static_cast<engine::FontWeight>(*value.labelWeight)};
  return style;
}

struct LoginButtonOptions {
  std::function<void()> onPressed{};  // none: disabled
  engine::FontWeight weight = engine::FontWeight::w500;
  double fontSize = 16;
};

// A button of the sign-in screens: the login button style with a white label, filling the box
// it is put in.
engine::ViewRef loginButton(const std::string& label, LoginButtonOptions options);

// The box of the sign-in screens' main button: as wide as the window but at most 500, 50 high.
engine::ViewRef mainLoginButtonBox(engine::BuildContext& context, engine::ViewRef button);

}  // namespace app
