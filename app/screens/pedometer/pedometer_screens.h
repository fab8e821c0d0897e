#pragma once

#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The walk feature's entry: "Step Tracker" with the walk history and "Start Walk".
class PedometerScreen final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// Records a walk: the steps since the screen opened, the elapsed time and Start/End.
class RecordingWalkScreen final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The student's past walks.
class YourWalksScreen final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
