#pragma once

#include "engine/views/stateless_view.h"

namespace app {

// The age question before a video of that edition: "No" closes with false, "Yes" with true.
class OstravelleVideoDisclaimerScreen final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
