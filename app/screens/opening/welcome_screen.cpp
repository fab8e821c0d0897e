#include "app/screens/opening/welcome_screen.h"

#include "app/helpers/style_helper.h"
#include "app/screens/opening/opening.h"
#include "app/screens/opening/pemblosar_style_opening.h"

namespace app {

namespace {

std::optional<engine::Color> toColor(const std::optional<Argb>& value) {
  if (!value) return std::nullopt;
  return engine::Color(*value);
}

}  // namespace

engine::ViewRef customWelcomeScreen() {
  const WelcomeScreenChoice choice = StyleHelper::getCustomWelcomeScreen();
  if (choice.screen == WelcomeScreen::pemblosarStyleOpening) {
    return PemblosarStyleOpening(engine::Color(choice.signUpTextColor.value_or(argb::white)),
                                 toColor(choice.signUpBorderColor), toColor(choice.signUpBackground));
  }
  return openingScreen();
}

engine::ViewRef openingScreen() { return Opening(); }

}  // namespace app
