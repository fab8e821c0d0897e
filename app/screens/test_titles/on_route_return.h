#pragma once

#include <functional>

#include "engine/nav/route_observer.h"
#include "engine/views/build_context.h"

namespace app {

// Calls its action whenever a page pushed above the watched page is popped (the student comes
// back from a test, a result or a PDF). A dialog over the page closing is no return: the page's
// cards stay as they are while, say, a start's password dialog hands on to its checks. Stops
// watching when destroyed.
class OnRouteReturn final : public engine::RouteAware {
 public:
  explicit OnRouteReturn(std::function<void()> action) : action_(std::move(action)) {}
  // Watches the page `context` lies in, once; later calls change nothing.
  void watch(engine::BuildContext& context);
  void didPushNext() override;
  void didPopNext() override;

 private:
  std::function<void()> action_;
  engine::Route* route_ = nullptr;
  bool pageAbove_ = false;
};

}  // namespace app
