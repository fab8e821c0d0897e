#pragma once

#include "engine/views/stateless_view.h"

namespace app {

// The signed-in home shell. Its tabs, drawer and session start come with the home feature; until
// then a signed-in student lands on the empty-content view.
class Home final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
