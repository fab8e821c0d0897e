/*
 * Draws the gradient on a container and lays a see-through button over it, which takes the taps
 * and carries the label.
 */
#include "app/ui/gradient_button.h"

#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef gradientButton(GradientButtonOptions options) {
  // Shared by the container and the button, so both shapes keep the same rounding.
  const BorderRadius corners = BorderRadius::circular(options.radius);
  // The button's own fill must stay transparent, or it would cover the gradient.
  return Container({.decoration = BoxDecoration{.color = options.ground, .borderRadius = corners,
                                                .gradient = LinearGradient{.colors = std::move(options.colors)}},
                    .child = ElevatedButton({.onPressed = std::move(options.onPressed),
                                             .style = ButtonStyle{.backgroundColor = Colors::transparent, .borderRadius = corners,
                                                                  .elevation = 0},
                                             .child = Text(options.label, {.style = options.labelStyle})})});
}

}  // namespace app
