#pragma once

#include <functional>

#include "engine/core/future.h"
#include "engine/views/stateful_view.h"

namespace engine {

struct WillPopScopeOptions {
  Key key{};
  // Asked before the route is popped by a back action (maybePop); false keeps the route.
  std::function<Future<bool>()> onWillPop{};
  ViewRef child{};
};

// Registers a pre-pop hook with the route it sits in, for as long as it is mounted.
class WillPopScope final : public StatefulView, public WillPopScopeOptions {
 public:
  explicit WillPopScope(WillPopScopeOptions options) : WillPopScopeOptions(std::move(options)) { View::key = WillPopScopeOptions::key; }
  std::unique_ptr<StateBase> createState() const override;
};

}  // namespace engine
