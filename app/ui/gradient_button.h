#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/views/text_style.h"
#include "engine/views/view.h"

namespace app {

// The gold of one edition's main buttons, left to right.
inline const std::vector<engine::Color> goldGradient = {engine::Color(0xFFD1B85A), engine::Color(0xFFEFE288),
                                                        engine::Color(0xFFAA823D)};

struct GradientButtonOptions {
  std::string label{};
  engine::TextStyle labelStyle{};
  std::vector<engine::Color> colors = goldGradient;
  // Drawn under the gradient; shows only where the gradient is transparent.
  engine::Color ground = engine::Colors::transparent;
  double radius = 8;
  std::function<void()> onPressed{};
};

// A flat button whose fill is a left-to-right gradient; it fills the box it is put in.
engine::ViewRef gradientButton(GradientButtonOptions options);

}  // namespace app
