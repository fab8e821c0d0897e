#pragma once

#include <cstddef>
#include <optional>

#include "engine/nav/route.h"
#include "engine/views/stateful_view.h"
#include "engine/widgets/primitive_of.h"

namespace engine {

// The route a view sits in (ModalRoute::of).
struct RouteHandle {
  Route* route = nullptr;
  bool operator==(const RouteHandle&) const = default;
};

// One route on screen, for the backend: slots barrier (modal routes) and page; the transition
// and how far it has run.
struct RouteFrameOptions {
  Key key{};
  PageTransition transition{};
  double animationValue = 1;
  bool opaque = true;
  bool exiting = false;
  std::string name{};
  ViewRef barrier{};
  ViewRef page{};
};
class RouteFrame final : public PrimitiveOf<RouteFrameOptions> {
 public:
  using PrimitiveOf::PrimitiveOf;
  Views childSlots() const override { return {barrier, page}; }
};

// A navigator's stack from bottom to top; routes under the top opaque one are off screen.
struct RouteStackOptions {
  Key key{};
  std::size_t firstShown = 0;
  Views children{};
};
class RouteStack final : public PrimitiveOf<RouteStackOptions> {
 public:
  using PrimitiveOf::PrimitiveOf;
  Views childSlots() const override { return children; }
  bool showsChild(std::size_t index) const override { return index >= firstShown; }
};

// Keeps a route's page (built once, when the route enters) and redraws its frame as the
// route's transition runs.
class RouteEntry final : public StatefulView {
 public:
  RouteEntry(RouteRef route, bool canPop, bool isCurrent, bool exiting);
  RouteRef route;
  bool canPop;
  bool isCurrent;
  bool exiting;
  std::unique_ptr<StateBase> createState() const override;
};

}  // namespace engine
