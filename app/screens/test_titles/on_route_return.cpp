#include "app/screens/test_titles/on_route_return.h"

#include "app/mirelo.h"
#include "engine/nav/route.h"

namespace app {

void OnRouteReturn::watch(engine::BuildContext& context) {
  if (watching_) return;
  engine::Route* route = engine::ModalRoute::of(context);
  if (!route) return;
  watching_ = true;
  routeObserver().subscribe(*this, *route);
}

void OnRouteReturn::didPopNext() {
  if (action_) action_();
}

}  // namespace app
