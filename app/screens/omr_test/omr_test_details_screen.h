#pragma once

#include "engine/views/stateless_view.h"

namespace app {

// The whole answer sheet of an OMR attempt and the only place it is submitted from.
class OMRTestDetailsScreen final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
