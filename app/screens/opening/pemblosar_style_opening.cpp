/*
 * Shows an edition's full-window opening with two buttons, both of which lead to the common
 * opening screen. "Login" takes its look from the edition's shared style and configuration, while
 * "Sign Up" combines this view's own colour fields with the configured corner radius. The view
 * keeps no state of its own: build derives the whole page from those fields and the edition's
 * settings.
 */
#include "app/screens/opening/pemblosar_style_opening.h"

#include "app/config/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/screens/opening/button_styles.h"
#include "app/screens/opening/welcome_screen.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Keyed by its label, so that each button's place can be found.
ViewRef buttonBox(const std::string& label, ViewRef button) {
  return SizedBox({.key = ValueKey<std::string>(label),
                   .width = PemblosarStyleOpening::buttonWidth, .height = PemblosarStyleOpening::buttonHeight, .child = std::move(button)});
}

Text label(const std::string& text, Color color) { return Text(text, {.style = TextStyle{.color = color}}); }

}  // namespace

ViewRef PemblosarStyleOpening::build(BuildContext& context) const {
  const auto& config = FlavorConfig::instance();
  // One action serves both buttons. It holds the context by reference, so the context must outlive
  // the buttons that can still call it.
  auto open = [&context] { moveTo(context, openingScreen()); };

  ViewRef login = ElevatedButton({.onPressed = open,
                                  .style = toButtonStyle(StyleHelper::loginButtonStyle()),
                                  .child = label("Login", Color(config.primaryTextColor))});
  ViewRef signUp = OutlinedButton({.onPressed = open,
                                   .style = ButtonStyle{.backgroundColor = signUpBackground.value_or(Colors::transparent),
                                                        .borderRadius = BorderRadius::circular(config.buttonRadius),
                                                        .side = BorderSide{.color = signUpBorderColor.value_or(signUpTextColor)},
                                                        .elevation = 0},
                                   .child = label("Sign Up", signUpTextColor)});

  // The picture comes first in the stack so that the buttons lie over it. Measured up from the
  // window's bottom edge, "Sign Up" spans 40 to 90, the gap 90 to 110 and "Login" 110 to 160.
  return Scaffold({.body = Stack({.children = {
                       // Covering keeps the picture's logo in shape on any window.
                       Positioned::fill(Image::asset(AssetHelper::loginOptionBg().path, {.fit = BoxFit::cover})),
                       Positioned({.left = 0,
                                   .right = 0,
                                   .bottom = bottomInset,
                                   .child = Column({.mainAxisSize = MainAxisSize::min,
                                                    .children = {buttonBox("Login", login), SizedBox({.height = buttonGap}),
                                                                 buttonBox("Sign Up", signUp)}})}),
                   }})});
}

}  // namespace app
