#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/views/stateful_view.h"
#include "engine/views/text_style.h"

namespace app {

// One line of text that scrolls sideways on its own, starting over at its end, for titles too
// long for their bar.
class MarqueeText final : public engine::StatefulView {
 public:
  MarqueeText(std::string text, std::optional<engine::TextStyle> style, double height)
      : text(std::move(text)), style(std::move(style)), height(height) {}
  std::string text;
  std::optional<engine::TextStyle> style;
  double height;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
