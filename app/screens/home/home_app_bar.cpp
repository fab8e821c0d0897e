#include "app/screens/home/home_app_bar.h"

#include <memory>

#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/page_route.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/home/placeholders/placeholder_screen.h"
#include "app/storage/local_repo.h"
#include "app/ui/style_convert.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using Configuration = std::shared_ptr<const ConfigurationModel>;

constexpr double actionGap = 10;

ViewRef gap() { return SizedBox({.width = actionGap}); }

ViewRef drawerButton() {
  return Builder([](BuildContext& context) -> ViewRef {
    return IconButton({.key = ValueKey<std::string>("home-drawer-button"),
                       .onPressed = [&context] { Scaffold::of(context).openDrawer(); },
                       .child = Image::asset(AssetHelper::pathOf(EditionFile::drawerIcon),
                                             {.width = 25, .height = 25, .color = Colors::white})});
  });
}

// The cart button belongs to editions that sell through a cart; this one's switch is off, so
// its place is an empty box.
ViewRef cartButton() { return SizedBox::shrink(); }

enum class ToolbarButton { search, notification };

bool switchedOn(const Configuration& configuration, ToolbarButton button) {
  if (!configuration) return false;
  const auto& sections = configuration->sections;
  return isOn(button == ToolbarButton::search ? sections.TOOLBAR_SEARCH : sections.TOOLBAR_NOTIFICATION);
}

// Nothing until the stored configuration has been read; then the button when its switch is on,
// outside review mode.
ViewRef toolbarButton(ToolbarButton button) {
  return FutureBuilder<Configuration>(
      {.start = [] { return storage::LocalRepo().getConfiguration(); },
       .builder = [button](BuildContext& context, const AsyncSnapshot<Configuration>& snapshot) -> ViewRef {
         if (!snapshot.hasData() || !switchedOn(*snapshot.data, button) || DefaultConfig::inReviewMode())
           return SizedBox::shrink();
         const bool search = button == ToolbarButton::search;
         const AssetIcon& icon = search ? AssetHelper::searchIcon() : AssetHelper::notificationIcon();
         return IconButton({.key = ValueKey<std::string>(search ? "home-search-button" : "home-notification-button"),
                            .onPressed =
                                [&context, search] {
                                  moveTo(context, PlaceholderScreen({.title = search ? "Search" : "Notifications"}));
                                },
                            .child = Image::asset(icon.path, {.color = toColor(icon.color)})});
       }});
}

}  // namespace

ViewRef homeAppBar() {
  const auto& config = FlavorConfig::instance();
  return AppBar({.leading = drawerButton(),
                 .title = Image::asset(AssetHelper::toolbarLogo().path, {.height = 50}),
                 .actions = {cartButton(), gap(), toolbarButton(ToolbarButton::search), gap(),
                             toolbarButton(ToolbarButton::notification), gap()},
                 .backgroundColor = toColor(config.homeAppBarColor),
                 .foregroundColor = Colors::white,
                 .elevation = 0,
                 .centerTitle = true});
}

}  // namespace app
