/*
 * Keeps one pre-pop hook on the route around the view, moves it when that route changes and
 * removes it on disposal.
 */
#include "engine/nav/will_pop_scope.h"

#include "engine/nav/route.h"

namespace engine {

namespace {

class WillPopScopeState final : public State<WillPopScope> {
 public:
  void didChangeDependencies() override {
    Route* route = ModalRoute::of(context());
    // Dependencies can change while the route stays the same; the hook is then left in place, not
    // added twice.
    if (route == route_) return;
    unregister();
    route_ = route;
    if (!route_) return;
    hook_ = route_->addWillPop([token = lifetime.token(), this]() -> Future<bool> {
      // The token is tested first, so that view() is not reached once the state is gone. Without a
      // callback the pop is allowed.
      if (token.expired() || !view().onWillPop) return Future<bool>::ready(true);
      return view().onWillPop();
    });
  }
  void dispose() override { unregister(); }
  ViewRef build(BuildContext&) override { return view().child; }

 private:
  void unregister() {
    if (route_) route_->removeWillPop(hook_);
    route_ = nullptr;
  }
  Route* route_ = nullptr;
  std::uint64_t hook_ = 0;
};

}  // namespace

std::unique_ptr<StateBase> WillPopScope::createState() const { return std::make_unique<WillPopScopeState>(); }

}  // namespace engine
