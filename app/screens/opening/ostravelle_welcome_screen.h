#pragma once

#include "engine/views/stateless_view.h"

namespace app {

// One edition's welcome: its picture, the greeting, "Get Started" (to the common opening) and
// the links to its membership site's terms and privacy pages.
class OstravelleWelcomeScreen final : public engine::StatelessView {
 public:
  static constexpr const char* welcomeImage = "assets/images/flavors/ostravelle/welcome_image.png";
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
