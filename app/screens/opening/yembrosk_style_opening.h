#pragma once

#include "engine/views/stateless_view.h"
#include "engine/views/text_style.h"

namespace app {

// The styled opening of a few editions: the login background with the logo in the middle and,
// at the bottom, the edition's curve above a white panel with "Login" and "Sign Up". The colour
// is that of "Sign Up": its label and its outline.
class YembroskStyleOpening final : public engine::StatelessView {
 public:
  explicit YembroskStyleOpening(engine::Color color) : color(color) {}
  engine::Color color;

  static constexpr double buttonHeight = 50;

  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
