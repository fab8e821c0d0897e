#pragma once

#include <functional>

#include "engine/views/stateless_view.h"

namespace engine {

struct ArrowKeyScopeOptions {
  Key key{};
  // Each says whether it took the key; one that did not leaves it to the control.
  std::function<bool()> onUp{};
  std::function<bool()> onDown{};
  ViewRef child{};
};

// What the up and down arrows do while the keyboard focus is inside this view: a field's list of
// suggestions moves its highlight with them.
class ArrowKeyScope final : public StatelessView, public ArrowKeyScopeOptions {
 public:
  explicit ArrowKeyScope(ArrowKeyScopeOptions options) : ArrowKeyScopeOptions(std::move(options)) { View::key = ArrowKeyScopeOptions::key; }
  ViewRef build(BuildContext&) const override { return child; }
};

}  // namespace engine
