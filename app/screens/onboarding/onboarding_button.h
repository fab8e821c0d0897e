#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/views/text_style.h"
#include "engine/views/build_context.h"
#include "engine/views/view.h"

namespace app {

struct OnboardingButtonOptions {
  std::string label{};
  engine::Color fill{};
  engine::Color labelColor{};
  std::optional<engine::Color> outline{};
  std::function<void()> onPressed{};
};

// An action button of the onboardings: flat, 48 high, corners rounded 10, a semi-bold label;
// as wide as the box it is put in. Keyed by its label.
engine::ViewRef onboardingButton(OnboardingButtonOptions options);
inline constexpr double onboardingButtonHeight = 48;

// Where every onboarding leads: the common opening screen, above it.
void openOpening(engine::BuildContext& context);

}  // namespace app
