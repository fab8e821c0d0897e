#pragma once

#include <string>

#include "engine/views/stateless_view.h"

namespace app {

// The institute's quick links as a grid of cards; a card opens its link in the in-app web page.
class QuickLinks final : public engine::StatelessView {
 public:
  explicit QuickLinks(std::string title) : title(std::move(title)) {}
  std::string title;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
