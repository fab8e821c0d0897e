#pragma once

#include <functional>

#include "engine/views/build_context.h"

namespace engine {

// What the route around a view tells the primitives (the navigator puts it above each page):
// whether there is a way back, and how to take it (honouring the route's pre-pop hooks).
struct RouteInfo {
  bool canPop = false;
  bool isCurrent = false;
  std::function<void()> maybePop{};

  bool operator==(const RouteInfo& other) const { return canPop == other.canPop && isCurrent == other.isCurrent; }
  static const RouteInfo* of(BuildContext& context) { return context.dependOn<RouteInfo>(); }
};

}  // namespace engine
