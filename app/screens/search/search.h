#pragma once

#include <memory>

#include "engine/views/stateful_view.h"

namespace app {

// The global search: a field in the app bar, submitted by the keyboard's search action, and the
// matches as tabs of result groups. Keeps its own search logic for as long as it is open.
class Search final : public engine::StatefulView {
 public:
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
