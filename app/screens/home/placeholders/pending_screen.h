#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/views/stateless_view.h"

namespace app {

// A feature screen that a home tile opens before its feature has landed: the screen's name, the
// title and the values the tile map gives it, kept for the feature to take over, and the
// empty-content view in the page frame.
struct PendingScreenOptions {
  std::optional<std::string> title{};
  std::vector<std::pair<std::string, std::string>> values{};  // argument name to value, in order
  bool showAppBar = true;

  bool operator==(const PendingScreenOptions&) const = default;
};

class PendingScreen final : public engine::StatelessView, public PendingScreenOptions {
 public:
  PendingScreen(std::string screen, PendingScreenOptions options = {});
  std::string screen;  // the feature screen's name ("CounsellingPage")

  // The value given for `name`, if any.
  std::optional<std::string> value(const std::string& name) const;
  bool operator==(const PendingScreen& other) const {
    return screen == other.screen && static_cast<const PendingScreenOptions&>(*this) == other;
  }
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
