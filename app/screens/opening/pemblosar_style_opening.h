#pragma once

#include <optional>

#include "engine/views/stateless_view.h"
#include "engine/views/text_style.h"

namespace app {

// The styled opening of several editions: the edition's login background over the whole
// window and, at the bottom, "Login" and "Sign Up" (each 300 by 50, 20 apart, 40 above the
// bottom edge). The colours are those of "Sign Up": its label, its outline (the label colour
// when absent) and its fill (transparent when absent).
class PemblosarStyleOpening final : public engine::StatelessView {
 public:
  explicit PemblosarStyleOpening(engine::Color signUpTextColor, std::optional<engine::Color> signUpBorderColor = std::nullopt,
                                 std::optional<engine::Color> signUpBackground = std::nullopt)
      : signUpTextColor(signUpTextColor), signUpBorderColor(signUpBorderColor), signUpBackground(signUpBackground) {}

  engine::Color signUpTextColor;
  std::optional<engine::Color> signUpBorderColor;
  std::optional<engine::Color> signUpBackground;

  static constexpr double buttonWidth = 300;
  static constexpr double buttonHeight = 50;
  static constexpr double buttonGap = 20;
  static constexpr double bottomInset = 40;

  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
