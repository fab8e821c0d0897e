#include "app/ui/custom_scaffold.h"

#include "app/ui/common_app_bar.h"
#include "app/ui/state_views.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scaffold.h"

using namespace engine;

namespace app {

namespace {

// The side drawer's entries come with the home shell; until then the drawer says it is empty.
ViewRef navDrawer() { return Drawer({.child = NoData()}); }

}  // namespace

ViewRef CustomScaffold::build(BuildContext&) const {
  if (showAppBar) {
    return Scaffold({.appBar = commonAppBar({.titleText = title}),
                     .body = SafeArea({.child = body}),
                     .drawer = showDrawer ? navDrawer() : ViewRef(),
                     .floatingActionButton = floatingActionButton,
                     .backgroundColor = backgroundColor});
  }
  return Scaffold({.body = SafeArea({.top = useSafeArea, .bottom = useSafeArea, .child = body}),
                   .floatingActionButton = floatingActionButton,
                   .backgroundColor = backgroundColor});
}

}  // namespace app
