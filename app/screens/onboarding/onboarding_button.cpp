/*
 * Builds the flat button shared by the onboarding screens and holds the one step that leads from
 * them to the opening screen.
 */
#include "app/screens/onboarding/onboarding_button.h"

#include "app/helpers/page_route.h"
#include "app/screens/opening/welcome_screen.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef onboardingButton(OnboardingButtonOptions options) {
  ButtonStyle style{.backgroundColor = options.fill, .borderRadius = BorderRadius::circular(10), .elevation = 0};
  // Without an outline the side is left untouched and the style's default applies.
  if (options.outline) style.side = BorderSide{.color = *options.outline};
  // The label serves twice, as key and as text, so it is copied here; two buttons with one label
  // under the same parent would clash in their keys.
  return SizedBox({.key = ValueKey<std::string>(options.label),
                   .height = onboardingButtonHeight,
                   .child = ElevatedButton({.onPressed = std::move(options.onPressed),
                                            .style = style,
                                            .child = Text(options.label, {.style = TextStyle{.color = options.labelColor,
                                                                                              .fontWeight = FontWeight::w600}})})});
}

void openOpening(BuildContext& context) { moveTo(context, openingScreen()); }

}  // namespace app
