#pragma once

#include <map>
#include <set>
#include <vector>

#include "engine/nav/navigator_observer.h"
#include "engine/nav/route.h"

namespace engine {

class RouteObserverBase;

// Told when its route is pushed, popped, covered by another route or uncovered again.
// Unsubscribes itself from every observer when destroyed.
class RouteAware {
 public:
  virtual ~RouteAware();
  virtual void didPush() {}
  virtual void didPop() {}
  virtual void didPushNext() {}
  virtual void didPopNext() {}

 private:
  friend class RouteObserverBase;
  std::set<RouteObserverBase*> observers_;
};

class RouteObserverBase : public NavigatorObserver {
 public:
  ~RouteObserverBase() override;
  // Subscribes `aware` to `route`'s changes; `aware.didPush()` is called at once.
  void subscribe(RouteAware& aware, Route& route);
  void unsubscribe(RouteAware& aware);

  void didPush(Route& route, Route* previousRoute) override;
  void didPop(Route& route, Route* previousRoute) override;

 protected:
  virtual bool observes(const Route& route) const = 0;

 private:
  std::vector<RouteAware*> subscribersOf(const Route& route) const;
  std::map<const Route*, std::vector<RouteAware*>> subscribers_;
};

// Notifies route-aware subscribers about routes of type R (pages by default: a dialog over a
// page does not count as the page being covered).
template <class R = PageRoute>
class RouteObserver final : public RouteObserverBase {
 protected:
  bool observes(const Route& route) const override { return dynamic_cast<const R*>(&route) != nullptr; }
};

}  // namespace engine
