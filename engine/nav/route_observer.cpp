/*
 * Relays a navigator's pushes and pops to the objects subscribed to the routes involved. Observer
 * and subscriber each record the other, and whichever is destroyed first removes itself from the
 * other's record.
 */
#include "engine/nav/route_observer.h"

#include <algorithm>

namespace engine {

RouteAware::~RouteAware() {
  // Loops over a copy, since unsubscribe() erases from observers_ itself.
  for (RouteObserverBase* observer : std::set<RouteObserverBase*>(observers_)) observer->unsubscribe(*this);
}

RouteObserverBase::~RouteObserverBase() {
  for (auto& [route, list] : subscribers_)
    for (RouteAware* aware : list) aware->observers_.erase(this);
}

void RouteObserverBase::subscribe(RouteAware& aware, Route& route) {
  auto& list = subscribers_[&route];
  // A repeated subscription adds nothing and gives no second didPush().
  if (std::find(list.begin(), list.end(), &aware) != list.end()) return;
  list.push_back(&aware);
  aware.observers_.insert(this);
  aware.didPush();
}

void RouteObserverBase::unsubscribe(RouteAware& aware) {
  for (auto it = subscribers_.begin(); it != subscribers_.end();) {
    std::erase(it->second, &aware);
    it = it->second.empty() ? subscribers_.erase(it) : std::next(it);
  }
  aware.observers_.erase(this);
}

std::vector<RouteAware*> RouteObserverBase::subscribersOf(const Route& route) const {
  auto it = subscribers_.find(&route);
  return it == subscribers_.end() ? std::vector<RouteAware*>{} : it->second;
}

void RouteObserverBase::didPush(Route& route, Route* previousRoute) {
  if (!previousRoute || !observes(route) || !observes(*previousRoute)) return;
  for (RouteAware* aware : subscribersOf(*previousRoute)) aware->didPushNext();
}

void RouteObserverBase::didPop(Route& route, Route* previousRoute) {
  if (previousRoute && observes(route) && observes(*previousRoute))
    for (RouteAware* aware : subscribersOf(*previousRoute)) aware->didPopNext();
  // Not filtered by observes(): subscribers of a popped dialog hear this even from an observer of
  // pages.
  for (RouteAware* aware : subscribersOf(route)) aware->didPop();
}

}  // namespace engine
