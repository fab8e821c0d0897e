#pragma once

#include "engine/views/stateless_view.h"

namespace app {

// The dashboard's slot for primary tiles, above the tile strip. It follows the main-tiles signal
// of the dashboard bloc (starting from the last one said); this edition configures no primary
// tiles, so the slot stays an empty box.
class MainTilesOnDashboardWidget final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
