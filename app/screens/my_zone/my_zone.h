#pragma once

#include <string>

#include "engine/views/stateless_view.h"

namespace app {

// What the student already has: the bought courses and the bought test series, as two tabs
// under the page title.
class MyZone final : public engine::StatelessView {
 public:
  explicit MyZone(std::string title) : title(std::move(title)) {}
  std::string title;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
