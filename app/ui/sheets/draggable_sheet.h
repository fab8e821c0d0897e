#pragma once

#include <memory>

#include "engine/views/stateful_view.h"

namespace app {

struct DraggableSheetOptions {
  double initialChildSize = 0.4;  // of the height it is given
  double minChildSize = 0.25;     // dragged below this, it closes its route
  double maxChildSize = 1.0;
  engine::ViewRef child{};
};

// A sheet at the bottom that opens at a share of the height and follows the student's drag up
// and down; dragged far enough down it closes the route it is in.
class DraggableSheet final : public engine::StatefulView, public DraggableSheetOptions {
 public:
  explicit DraggableSheet(DraggableSheetOptions options) : DraggableSheetOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
