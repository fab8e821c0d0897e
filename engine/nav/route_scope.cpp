/*
 * Turns one entry of the navigator's stack into views: the route's page and barrier in a
 * RouteFrame, under inherited data that lets the views inside find their route and go back. The
 * state listens to the route's animation and rebuilds the entry as it moves, but creates the page
 * view once and reuses it.
 */
#include "engine/nav/route_scope.h"

#include "engine/nav/navigator.h"
#include "engine/views/inherited_view.h"
#include "engine/views/stateless_view.h"
#include "engine/widgets/overlays.h"
#include "engine/widgets/route_info.h"

namespace engine {

RouteEntry::RouteEntry(RouteRef route, bool canPop, bool isCurrent, bool exiting)
    : route(std::move(route)), canPop(canPop), isCurrent(isCurrent), exiting(exiting) {
  // The parameter has been moved from, hence this->. The id is set when the navigator installs the
  // route, and as a key it ties the state to its route when entries around it come and go.
  key = ValueKey<std::uint64_t>(this->route->id());
}

namespace {

class RouteEntryState final : public State<RouteEntry> {
 public:
  void initState() override { follow(); }
  void didUpdateView(const RouteEntry&) override { follow(); }

  ViewRef build(BuildContext&) override {
    Route& route = *view().route;
    if (!page_) page_ = Builder([&route](BuildContext& inner) { return route.buildPage(inner); });
    ViewRef barrier;
    if (auto color = route.barrierColor()) {
      std::weak_ptr<Route> weak = view().route;
      barrier = ModalBarrier({.color = *color,
                              .dismissible = route.barrierDismissible(),
                              .onDismiss = [weak] {
                                // A tap reaches maybePop only while this route is on top, so the
                                // barrier does not pop a route above it.
                                if (auto r = weak.lock(); r && r->isCurrent()) r->navigator()->maybePop().ignore();
                              }});
    }
    std::weak_ptr<Route> weak = view().route;
    return InheritedData<RouteHandle>(
        {&route},
        InheritedData<RouteInfo>({.canPop = view().canPop,
                                  .isCurrent = view().isCurrent,
                                  .maybePop = [weak] {
                                    // An exiting or removed route is no longer active, so a late
                                    // back press does nothing.
                                    if (auto r = weak.lock(); r && r->isActive()) r->navigator()->maybePop().ignore();
                                  }},
                                 RouteFrame({.transition = route.transition(),
                                             .animationValue = route.animationValue(),
                                             .opaque = route.opaque(),
                                             .exiting = view().exiting,
                                             .name = route.settings.name,
                                             .barrier = barrier,
                                             .page = page_})));
  }

 private:
  void follow() {
    AnimationController* animation = view().route->animation();
    // Runs on every update, so an unchanged controller keeps its listener. A route with no
    // animation has a null controller, which leaves the handle empty.
    if (animation == following_) return;
    following_ = animation;
    listener_ = animation ? animation->addListener(guarded([this] { setState(); })) : ListenerHandle();
  }

  // Built once: later rebuilds of the entry hand the same page down, so the page itself
  // rebuilds only when its own state or dependencies change.
  ViewRef page_;
  AnimationController* following_ = nullptr;
  ListenerHandle listener_;
};

}  // namespace

std::unique_ptr<StateBase> RouteEntry::createState() const { return std::make_unique<RouteEntryState>(); }

}  // namespace engine
