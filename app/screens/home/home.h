#pragma once

#include <memory>

#include "engine/views/stateful_view.h"

namespace app {

// The route of the signed-in home. Each one made starts the guest and test checks (without
// waiting for them) and shows the home shell.
class Home final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
