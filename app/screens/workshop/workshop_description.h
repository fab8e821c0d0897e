#pragma once

#include <string>

#include "engine/views/stateless_view.h"

namespace app {

// The workshop's description as HTML; a tapped link opens outside the app.
class WorkshopDescription final : public engine::StatelessView {
 public:
  WorkshopDescription(std::string description, double bottomPadding) : description(std::move(description)), bottomPadding(bottomPadding) {}
  std::string description;
  double bottomPadding;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
