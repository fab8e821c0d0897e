#pragma once

#include "engine/views/stateless_view.h"

namespace app {

// "View the video In": closes with true for "Portrait", false for "Landscape", nothing from the
// close button.
class PlayInPortraitDialog final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
