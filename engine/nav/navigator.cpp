/*
 * Keeps a stack of routes and turns it into the views on screen. Pushing installs a route as a new
 * entry and hands out its future; popping completes that future at once, but an animated entry
 * stays, marked as exiting, until its reverse animation ends and dropEntry() takes it out.
 * Questions about the current, first or poppable route therefore skip exiting entries, while
 * build() still includes them. Observers are told after the entries have changed.
 */
#include "engine/nav/navigator.h"

#include <algorithm>

#include "engine/nav/route_scope.h"

namespace engine {

std::unique_ptr<StateBase> Navigator::createState() const { return std::make_unique<NavigatorState>(); }

NavigatorState* Navigator::maybeOf(BuildContext& context, bool rootNavigator) {
  if (auto* own = dynamic_cast<NavigatorState*>(context.ownState()); own && !rootNavigator) return own;
  NavigatorState* found = nullptr;
  context.visitAncestors([&](BuildContext& ancestor) {
    if (auto* state = dynamic_cast<NavigatorState*>(ancestor.ownState())) {
      found = state;
      // Returning false ends the walk at the nearest navigator. For the root the walk goes on and
      // later finds overwrite earlier ones, which leaves the outermost.
      if (!rootNavigator) return false;
    }
    return true;
  });
  return found;
}

NavigatorState& Navigator::of(BuildContext& context, bool rootNavigator) {
  if (auto* state = maybeOf(context, rootNavigator)) return *state;
  throw std::logic_error("Navigator::of called from " + context.view().typeName() + ", which has no Navigator above it");
}

void NavigatorState::initState() {
  if (view().home) {
    ViewRef home = view().home;
    install(makePageRoute({.builder = [home](BuildContext&) { return home; },
                           .transition = PageTransition::none(),
                           .settings = view().homeSettings}),
            false);
  }
}

void NavigatorState::dispose() {
  // Routes are shared and may outlive this state; with the pointer cleared isActive() is false, so
  // the barrier and back callbacks that test it do nothing.
  for (auto& entry : entries_) entry.route->navigator_ = nullptr;
}

Route* NavigatorState::topActive() const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (!it->exiting) return it->route.get();
  return nullptr;
}

std::vector<NavigatorState::Entry>::iterator NavigatorState::find(const Route& route) {
  return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.route.get() == &route; });
}

const Route* NavigatorState::currentRoute() const { return topActive(); }

const Route* NavigatorState::firstRoute() const {
  for (const auto& entry : entries_)
    if (!entry.exiting) return entry.route.get();
  return nullptr;
}

std::vector<Route*> NavigatorState::routes() const {
  std::vector<Route*> out;
  for (const auto& entry : entries_)
    if (!entry.exiting) out.push_back(entry.route.get());
  return out;
}

// With a home page and one exiting page the count is 1, so a second back press during the
// animation pops nothing.
bool NavigatorState::canPop() const { return routes().size() > 1; }

void NavigatorState::install(const RouteRef& route, bool animate) {
  if (route->navigator_) throw std::logic_error("a route can be pushed only once");
  route->navigator_ = this;
  route->id_ = nextRouteId_++;
  const PageTransition transition = route->transition();
  // A route without a controller reports an animationValue() of 1.0 and so counts as fully in from
  // its first build.
  if (animate && transition.duration.count() > 0) {
    route->animation_ = std::make_unique<AnimationController>(context(), AnimationController::Options{.duration = transition.duration});
    // The routes below drop off screen once this one is fully in.
    route->animation_->forward().then(guarded([this] { setState(); }));
  }
  entries_.push_back({route, false});
}

Future<std::any> NavigatorState::push(RouteRef route) {
  Route* previous = topActive();
  auto popped = route->popped();
  setState([&] { install(route, true); });
  for (auto* observer : view().observers) observer->didPush(*route, previous);
  return popped;
}

Future<std::any> NavigatorState::pushNamed(std::string name, std::any arguments) {
  RouteRef route = view().onGenerateRoute ? view().onGenerateRoute({name, std::move(arguments)}) : nullptr;
  if (!route) return Future<std::any>::failed(std::make_exception_ptr(std::logic_error("no route is named \"" + name + "\"")));
  return push(std::move(route));
}

void NavigatorState::dropEntry(Route& route) {
  auto it = find(route);
  if (it == entries_.end()) return;
  // The entry may hold the last reference, so this one keeps the route alive until its navigator
  // pointer is cleared.
  RouteRef keep = it->route;
  entries_.erase(it);
  keep->navigator_ = nullptr;
}

Future<std::any> NavigatorState::pushReplacement(RouteRef route, std::any result) {
  Route* old = topActive();
  auto popped = route->popped();
  setState([&] {
    if (old) {
      old->popped_ = true;
      old->complete(std::move(result));
      // The old route leaves with no exit animation; this reference keeps it alive for didReplace
      // after its entry is gone.
      RouteRef keep = find(*old)->route;
      dropEntry(*old);
      install(route, true);
      for (auto* observer : view().observers) observer->didReplace(route.get(), keep.get());
    } else {
      install(route, true);
      for (auto* observer : view().observers) observer->didPush(*route, nullptr);
    }
  });
  return popped;
}

Future<std::any> NavigatorState::pushAndRemoveUntil(RouteRef route, const RoutePredicate& keep) {
  std::vector<RouteRef> removed;
  for (Route* top = topActive(); top && !keep(*top); top = topActive()) {
    RouteRef hold = find(*top)->route;
    top->popped_ = true;
    dropEntry(*top);
    removed.push_back(hold);
  }
  // Runs after the whole removal, so each didRemove sees what is left: from /, /a, /b with
  // withName("/"), first /b and then /a are reported, both with / as the route below.
  for (auto& gone : removed) {
    for (auto* observer : view().observers) observer->didRemove(*gone, topActive());
    gone->complete({});
  }
  return push(std::move(route));
}

bool NavigatorState::pop(std::any result) {
  if (!canPop()) return false;
  Route* route = topActive();
  route->popped_ = true;
  RouteRef hold = find(*route)->route;
  setState([&] { find(*route)->exiting = true; });
  route->complete(std::move(result));
  for (auto* observer : view().observers) observer->didPop(*route, topActive());
  if (route->animation_ && route->transition().duration.count() > 0) {
    // Weak, since the route owns the controller whose callback this is; a strong reference could
    // keep the two alive through each other.
    std::weak_ptr<Route> weak = hold;
    route->animation_->reverse().then(guarded([this, weak] {
      if (auto r = weak.lock()) finishExit(*r);
    }));
  } else {
    finishExit(*route);
  }
  return true;
}

void NavigatorState::finishExit(Route& route) {
  setState([&] { dropEntry(route); });
}

void NavigatorState::popUntil(const RoutePredicate& predicate) {
  // Each pop marks the top as exiting, so topActive() moves one down. canPop() keeps the last
  // route even if the predicate never holds, and willPop() hooks are not asked.
  for (Route* top = topActive(); top && !predicate(*top) && canPop(); top = topActive()) pop();
}

Future<bool> NavigatorState::maybePop(std::any result) { return lifetime.run([&] { return maybePopImpl(std::move(result)); }); }

Future<bool> NavigatorState::maybePopImpl(std::any result) {
  Route* top = topActive();
  if (!top) co_return false;
  RouteRef hold = find(*top)->route;
  // The only route is never popped, but its hooks still hear the back action (on a phone it
  // would close the app, and the page with it).
  if (!canPop()) {
    co_await hold->willPop();
    co_return false;
  }
  if (!co_await hold->willPop()) co_return false;
  // The stack may have changed while the hook ran; only the route that was asked goes.
  if (!hold->isCurrent()) co_return false;
  co_return pop(std::move(result));
}

void NavigatorState::removeRoute(Route& route) {
  auto it = find(route);
  // An exiting route has already been popped and leaves when its animation ends. Unlike pop(),
  // this can take out the only route.
  if (it == entries_.end() || it->exiting) return;
  RouteRef hold = it->route;
  hold->popped_ = true;
  setState([&] { dropEntry(*hold); });
  for (auto* observer : view().observers) observer->didRemove(*hold, topActive());
  hold->complete({});
}

ViewRef NavigatorState::build(BuildContext&) {
  // Routes below the topmost opaque route that has fully come in are off screen.
  std::size_t firstShown = 0;
  // Counts down so that index 0 is still tested without the unsigned index wrapping in the body.
  // With home, a page at 1.0 and a dialog, the dialog is not opaque and the page gives 1; with the
  // page at 0.4 the result stays 0.
  for (std::size_t i = entries_.size(); i-- > 0;) {
    const Entry& e = entries_[i];
    if (!e.exiting && e.route->opaque() && e.route->animationValue() >= 1.0) {
      firstShown = i;
      break;
    }
  }
  const bool canGoBack = canPop();
  const Route* current = topActive();
  Views children;
  for (const auto& entry : entries_) {
    const bool isFirst = entry.route.get() == firstRoute();
    children.push_back(RouteEntry(entry.route, canGoBack && !isFirst && !entry.exiting, entry.route.get() == current, entry.exiting));
  }
  return RouteStack({.firstShown = firstShown, .children = std::move(children)});
}

}  // namespace engine
