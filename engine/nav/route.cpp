/*
 * Gives routes their stack position, pre-pop hooks and one-time result, and holds the predicates
 * and page routes built on them. Position is not stored in the route: isCurrent() and isFirst()
 * ask the navigator, and both are false once the route is popped or removed.
 */
#include "engine/nav/route.h"

#include <algorithm>

#include "engine/nav/navigator.h"
#include "engine/nav/route_scope.h"

namespace engine {

Route::~Route() = default;

bool Route::isCurrent() const { return isActive() && navigator_->currentRoute() == this; }

bool Route::isFirst() const { return isActive() && navigator_->firstRoute() == this; }

std::uint64_t Route::addWillPop(WillPop hook) {
  const auto id = nextHook_++;
  willPop_.emplace_back(id, std::move(hook));
  return id;
}

void Route::removeWillPop(std::uint64_t id) {
  std::erase_if(willPop_, [id](const auto& entry) { return entry.first == id; });
}

Future<bool> Route::willPop() {
  // A copy, because a hook may add or remove hooks while it is awaited. They run in the order
  // added and the first false skips the rest; with none the answer is true.
  const auto hooks = willPop_;
  for (const auto& [id, hook] : hooks)
    if (!co_await hook()) co_return false;
  co_return true;
}

Future<std::any> Route::popped() { return result_.future(); }

void Route::complete(std::any result) {
  // The first result wins; later calls do nothing.
  if (!result_.isCompleted()) result_.complete(std::move(result));
}

namespace RoutePredicates {
RoutePredicate withName(std::string name) {
  return [name = std::move(name)](const Route& route) { return route.settings.name == name; };
}
RoutePredicate isFirst() {
  return [](const Route& route) { return route.isFirst(); };
}
RoutePredicate none() {
  return [](const Route&) { return false; };
}
}  // namespace RoutePredicates

Route* ModalRoute::of(BuildContext& context) {
  const RouteHandle* handle = context.dependOn<RouteHandle>();
  return handle ? handle->route : nullptr;
}

PageRoute::PageRoute(PageRouteOptions options)
    : ModalRoute(std::move(options.builder)), transition_(options.transition), fullscreenDialog_(options.fullscreenDialog) {
  settings = std::move(options.settings);
}

RouteRef makePageRoute(PageRouteOptions options) { return std::make_shared<PageRoute>(std::move(options)); }

}  // namespace engine
