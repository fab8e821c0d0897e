#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/views/stateless_view.h"
#include "engine/widgets/buttons.h"

namespace app {

struct PrimaryButtonOptions {
  std::function<void()> onPressed{};
  std::string text{};
  engine::ViewRef leading{};
  engine::ViewRef trailing{};
  bool isFullWidth = false;
  // Only the look: a tap still calls onPressed.
  bool isDisabled = false;
  double fontSize = 16;
  std::optional<engine::Color> color{};
  std::optional<engine::EdgeInsets> padding{};
};

// The main action: a filled button, black unless `color` is given.
class PrimaryButton final : public engine::StatelessView, public PrimaryButtonOptions {
 public:
  explicit PrimaryButton(PrimaryButtonOptions options) : PrimaryButtonOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

struct SecondaryButtonOptions {
  std::function<void()> onPressed{};
  std::string text{};
  engine::ViewRef leading{};
  bool isFullWidth = false;
  double fontSize = 16;
  std::optional<engine::EdgeInsets> padding{};
};

// The secondary action: white with a light grey outline.
class SecondaryButton final : public engine::StatelessView, public SecondaryButtonOptions {
 public:
  explicit SecondaryButton(SecondaryButtonOptions options) : SecondaryButtonOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
