#pragma once

#include <memory>

#include "engine/views/stateful_view.h"

namespace app {

// The signed-in shell: starts the student's services, shows the home app bar, the side drawer,
// the pages of the bottom bar (all made at once and kept while the student switches) and the
// bar itself. A sign-out reported by the account bloc replaces every route with the signed-out
// first screen.
class DefaultHomeScreen final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
