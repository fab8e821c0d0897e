/*
 * Picks one of two Scaffold layouts by `showAppBar`, and passes the floating button and background
 * colour to both.
 */
#include "app/ui/custom_scaffold.h"

#include "app/screens/home/nav_drawer.h"
#include "app/ui/common_app_bar.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scaffold.h"

using namespace engine;

namespace app {

ViewRef CustomScaffold::build(BuildContext&) const {
  if (showAppBar) {
    // `useSafeArea` is not read on this path: the body is always kept in the safe area.
    return Scaffold({.appBar = commonAppBar({.titleText = title}),
                     .body = SafeArea({.child = body}),
                     .drawer = showDrawer ? ViewRef(NavDrawer()) : ViewRef(),
                     .floatingActionButton = floatingActionButton,
                     .floatingActionButtonLocation = floatingActionButtonLocation,
                     .backgroundColor = backgroundColor});
  }
  // `title` and `showDrawer` have no effect here, since neither an app bar nor a drawer is built.
  return Scaffold({.body = SafeArea({.top = useSafeArea, .bottom = useSafeArea, .child = body}),
                   .floatingActionButton = floatingActionButton,
                   .floatingActionButtonLocation = floatingActionButtonLocation,
                   .backgroundColor = backgroundColor});
}

}  // namespace app
