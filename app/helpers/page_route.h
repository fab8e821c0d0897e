#pragma once

#include "engine/nav/route.h"
#include "engine/views/build_context.h"

namespace app {

struct MoveToOptions {
  // The page becomes the only route; wins over pushReplacement.
  bool clearRoute = false;
  // The page takes the current route's place.
  bool pushReplacement = false;
};

// The one way screens open another screen: on the navigator of `context`, with the route that
// slides up from the bottom. Without a page it only logs. The opened page's result is not
// handed back.
void moveTo(engine::BuildContext& context, engine::ViewRef page, MoveToOptions options = {});

// The app's page route: slides in from one full height below along the "ease" curve, and back
// down when it goes.
engine::RouteRef pageRoute(engine::ViewRef page);

}  // namespace app
