/*
 * Builds the home shell's top bar from the edition's config, read afresh on each call, so the logo
 * and colour are those current when the shell builds. The bar keeps no state; its drawer button
 * acts on the Scaffold around it.
 */
#include "app/screens/home/home_app_bar.h"

#include "app/config/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/ui/app_bar_buttons.h"
#include "app/ui/style_convert.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr double actionGap = 10;

ViewRef gap() { return SizedBox({.width = actionGap}); }

// Scaffold::of searches upwards from the context it is given. Builder supplies one below the
// Scaffold, whereas the shell's own context lies above it and would not find it.
ViewRef drawerButton() {
  return Builder([](BuildContext& context) -> ViewRef {
    return IconButton({.key = ValueKey<std::string>("home-drawer-button"),
                       .onPressed = [&context] { Scaffold::of(context).openDrawer(); },
                       .child = UIHelper::getDrawerIcon()});
  });
}

}  // namespace

ViewRef homeAppBar() {
  const auto& config = FlavorConfig::instance();
  return AppBar({.leading = drawerButton(),
                 .title = Image::asset(AssetHelper::toolbarLogo().path, {.height = 50}),
                 .actions = {UIHelper::buildCartButton(), gap(), UIHelper::buildSearchButton(), gap(),
                             UIHelper::buildNotificationButton(), gap()},
                 .backgroundColor = toColor(config.homeAppBarColor),
                 .foregroundColor = Colors::white,
                 .elevation = 0,
                 .centerTitle = true});
}

}  // namespace app
