#include "app/screens/home/home.h"

#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"

namespace app {

engine::ViewRef Home::build(engine::BuildContext&) const { return CustomScaffold({.body = NoData(), .title = "Home"}); }

}  // namespace app
