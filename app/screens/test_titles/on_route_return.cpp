#include "app/screens/test_titles/on_route_return.h"

#include "app/mirelo.h"
#include "engine/nav/navigator.h"
#include "engine/nav/route.h"

namespace app {

void OnRouteReturn::watch(engine::BuildContext& context) {
  if (route_) return;
  route_ = engine::ModalRoute::of(context);
  if (route_) routeObserver().subscribe(*this, *route_);
}

void OnRouteReturn::didPushNext() {
  // The route just pushed lies on top: pages cover what is below them, dialogs do not.
  auto* navigator = route_->navigator();
  if (!navigator || navigator->routes().empty()) return;
  pageAbove_ = navigator->routes().back()->opaque();
}

void OnRouteReturn::didPopNext() {
  if (std::exchange(pageAbove_, false) && action_) action_();
}

}  // namespace app
