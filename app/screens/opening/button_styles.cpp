/*
 * Builds the sign-in screens' button from the shared login style and the box that sets its size.
 */
#include "app/screens/opening/button_styles.h"

#include <algorithm>

#include "engine/views/theme.h"
#include "engine/widgets/content.h"
#include "engine/widgets/layout.h"

using namespace engine;

namespace app {

ViewRef loginButton(const std::string& label, LoginButtonOptions options) {
  return ElevatedButton({.onPressed = std::move(options.onPressed),
                         .style = toButtonStyle(StyleHelper::loginButtonStyle()),
                         .child = Text(label, {.style = TextStyle{.color = Colors::white, .fontSize = options.fontSize,
                                                                  .fontWeight = options.weight}})});
}

ViewRef mainLoginButtonBox(BuildContext& context, ViewRef button) {
  return SizedBox({.width = std::min(MediaQuery::of(context).size.width, 500.0), .height = 50, .child = std::move(button)});
}

}  // namespace app
