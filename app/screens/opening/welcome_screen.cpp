/*
 * Turns the edition's choice of first screen into a view. customWelcomeScreen reads the choice
 * from StyleHelper, converts its optional colours for the styled openings and falls back to
 * openingScreen.
 */
#include "app/screens/opening/welcome_screen.h"

#include "app/helpers/style_helper.h"
#include "app/screens/onboarding/quintaveo_login_onboarding.h"
#include "app/screens/onboarding/trevolasko_login_onboarding.h"
#include "app/screens/opening/creator_welcome_screen.h"
#include "app/screens/opening/opening.h"
#include "app/screens/opening/ostravelle_welcome_screen.h"
#include "app/screens/opening/pemblosar_style_opening.h"
#include "app/screens/opening/yembrosk_style_opening.h"

namespace app {

namespace {

// Keeps an absent colour absent, so that the styled opening applies its own fallback when it
// builds.
std::optional<engine::Color> toColor(const std::optional<Argb>& value) {
  if (!value) return std::nullopt;
  return engine::Color(*value);
}

}  // namespace

engine::ViewRef customWelcomeScreen() {
  const WelcomeScreenChoice choice = StyleHelper::getCustomWelcomeScreen();
  switch (choice.screen) {
    case WelcomeScreen::pemblosarStyleOpening:
      // With no colours chosen, the label becomes white here, the outline follows it and the fill
      // stays transparent. The other styled opening starts from black instead.
      return PemblosarStyleOpening(engine::Color(choice.signUpTextColor.value_or(argb::white)), toColor(choice.signUpBorderColor),
                                   toColor(choice.signUpBackground));
    case WelcomeScreen::yembroskStyleOpening: return YembroskStyleOpening(engine::Color(choice.signUpTextColor.value_or(argb::black)));
    case WelcomeScreen::quintaveoLoginOnboarding: return QuintaveoLoginOnboarding();
    case WelcomeScreen::ostravelleWelcomeScreen: return OstravelleWelcomeScreen();
    case WelcomeScreen::saldremontWelcomeScreen: return SaldremontWelcomeScreen();
    case WelcomeScreen::rembroviWelcomeScreen: return RembroviWelcomeScreen();
    case WelcomeScreen::trevolaskoLoginOnboarding: return TrevolaskoLoginOnboarding();
    // Leaves the switch for the return below, which also covers a value that matches no case.
    case WelcomeScreen::opening: break;
  }
  return openingScreen();
}

engine::ViewRef openingScreen() { return Opening(); }

}  // namespace app
