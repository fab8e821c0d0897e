#pragma once

#include "engine/views/stateless_view.h"

namespace app {

// A bought course's doubt-buddy tab: the configured page in the in-app web view.
class DoubtBuddy final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
