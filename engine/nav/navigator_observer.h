#pragma once

namespace engine {

class Route;
class NavigatorState;

// Hears every change of a navigator's stack.
class NavigatorObserver {
 public:
  virtual ~NavigatorObserver() = default;
  virtual void didPush(Route& /*route*/, Route* /*previousRoute*/) {}
  virtual void didPop(Route& /*route*/, Route* /*previousRoute*/) {}
  virtual void didRemove(Route& /*route*/, Route* /*previousRoute*/) {}
  virtual void didReplace(Route* /*newRoute*/, Route* /*oldRoute*/) {}
};

}  // namespace engine
