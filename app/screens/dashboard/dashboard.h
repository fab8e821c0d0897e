#pragma once

#include <memory>

#include "engine/views/stateful_view.h"

namespace app {

// The first page of the home shell: the greeting, the edition's pieces and the tile strip, in a
// scrolling column. Each one made starts the dashboard loads and stores their lists.
class Dashboard final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
