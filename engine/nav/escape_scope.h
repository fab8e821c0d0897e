#pragma once

#include <functional>

#include "engine/views/stateless_view.h"

namespace engine {

struct EscapeScopeOptions {
  Key key{};
  std::function<void()> onEscape{};
  ViewRef child{};
};

// What Escape does while the route that holds this view is on top, in place of acting on the
// route as a tap on its barrier would: a dialog that a tap beside it may not close answers Escape
// as its own cancel button.
class EscapeScope final : public StatelessView, public EscapeScopeOptions {
 public:
  explicit EscapeScope(EscapeScopeOptions options) : EscapeScopeOptions(std::move(options)) { View::key = EscapeScopeOptions::key; }
  ViewRef build(BuildContext&) const override { return child; }
};

}  // namespace engine
