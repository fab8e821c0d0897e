/*
 * Shows an opening made of three layers: the edition's background, its logo and a bottom panel
 * with two buttons that both lead to the common opening screen. An optional edition gradient
 * affects two places that must agree: loginStyled paints it behind the "Login" button, and build
 * makes that button's own fill transparent. "Sign Up" is drawn from this view's single colour.
 */
#include "app/screens/opening/yembrosk_style_opening.h"

#include "app/config/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/screens/opening/button_styles.h"
#include "app/screens/opening/welcome_screen.h"
#include "app/ui/style_convert.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Keyed by its label, so that each button's place can be found.
ViewRef yembroskButtonBox(const std::string& label, ViewRef button) {
  // Sets no width, because the stretching column around it gives the button the panel's full inner
  // width.
  return SizedBox({.key = ValueKey<std::string>(label), .height = YembroskStyleOpening::buttonHeight, .child = std::move(button)});
}

// The login style, under the edition's gradient when it has one.
ViewRef loginStyled(ViewRef button) {
  const auto gradient = StyleHelper::enhanceButtonStyle();
  if (!gradient) return button;
  // The gradient is painted by a container around the button, with the login style's own corner
  // radius. A different radius would let the gradient show past the button's corners or fall short
  // of them.
  return Container({.decoration = BoxDecoration{.borderRadius = BorderRadius::circular(StyleHelper::loginButtonStyle().cornerRadius),
                                                .gradient = toLinearGradient(*gradient)},
                    .child = std::move(button)});
}

}  // namespace

ViewRef YembroskStyleOpening::build(BuildContext& context) const {
  const auto& config = FlavorConfig::instance();
  // The logo's height follows the window: 20% of it, so a window 800 high gives a logo of 160.
  const double height = MediaQuery::of(context).size.height;
  auto open = [&context] { moveTo(context, openingScreen()); };

  ButtonStyle loginStyle = toButtonStyle(StyleHelper::loginButtonStyle());
  // The button lies over the gradient container, so an opaque fill of its own would hide the
  // gradient. Without a gradient the style's normal fill stays.
  if (StyleHelper::enhanceButtonStyle()) loginStyle.backgroundColor = Colors::transparent;
  ViewRef login = loginStyled(ElevatedButton({.onPressed = open,
                                              .style = loginStyle,
                                              .child = Text("Login", {.style = TextStyle{.color = Color(config.primaryTextColor)}})}));
  ViewRef signUp = OutlinedButton({.onPressed = open,
                                   .style = ButtonStyle{.backgroundColor = Colors::transparent,
                                                        .borderRadius = BorderRadius::circular(20),
                                                        .side = BorderSide{.color = color}},
                                   .child = Text("Sign Up", {.style = TextStyle{.color = color}})});

  // Later children lie over earlier ones: background, logo, then the panel. The white part of the
  // panel is 160 high: padding 20, "Sign Up" 50, gap 20, "Login" 50 and padding 20. The curve sits
  // directly on top of it, and the minimal main size keeps the column from growing up the window.
  return Scaffold({.body = Stack({.children = {
                       Positioned::fill(Image::asset(AssetHelper::loginOptionBg().path, {.fit = BoxFit::fill})),
                       Positioned::fill(Center(Image::asset(AssetHelper::appLogo().path, {.height = height * 0.2}))),
                       Positioned({.left = 0,
                                   .right = 0,
                                   .bottom = 0,
                                   .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                    .mainAxisSize = MainAxisSize::min,
                                                    .children = {
                                                        Image::asset(AssetHelper::pathOf(EditionFile::topCurve), {.fit = BoxFit::fitWidth}),
                                                        Container({.padding = EdgeInsets::all(20),
                                                                   .color = Colors::white,
                                                                   .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                                    .mainAxisSize = MainAxisSize::min,
                                                                                    .children = {yembroskButtonBox("Login", login),
                                                                                                 SizedBox({.height = 20}),
                                                                                                 yembroskButtonBox("Sign Up", signUp)}})}),
                                                    }})}),
                   }})});
}

}  // namespace app
