#pragma once

#include "engine/views/stateless_view.h"

namespace app {

// The forced-update page: the app logo, the request to update and a button to the store page.
// It has no app bar and no way back; the version check opens it with every other route removed.
class UpdateScreen final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
