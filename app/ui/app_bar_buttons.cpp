#include "app/ui/app_bar_buttons.h"

#include <memory>
#include <string>

#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/config/default_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/page_route.h"
#include "app/models/config/configuration_model.h"
#include "app/models/config/remote_value.h"
#include "app/screens/notifications/notification_history_screen.h"
#include "app/screens/search/search.h"
#include "app/storage/local_repo.h"
#include "app/ui/style_convert.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app::UIHelper {

namespace {

using Configuration = std::shared_ptr<const ConfigurationModel>;

// Describes one button as data, so a further one needs only another constant. The builders hold
// references to these objects, which must therefore live as long as the views, as namespace-level
// constants do.
struct ToolbarButton {
  const char* key;
  // A pointer to member: it names the switch without a configuration at hand and is applied to the
  // sections once one has been read.
  const ConfigValue Sections::*toggle;
  // A function, not an icon, so the asset is looked up when the button is built and not during
  // static initialization.
  const AssetIcon& (*icon)();
  // The screen the button opens.
  ViewRef (*opens)();
};

ViewRef notificationHistory() { return std::make_shared<NotificationHistoryScreen>(); }

const ToolbarButton notification{"toolbar-notification-button", &Sections::TOOLBAR_NOTIFICATION,
                                 &AssetHelper::notificationIcon, &notificationHistory};
const ToolbarButton search{"toolbar-search-button", &Sections::TOOLBAR_SEARCH, &AssetHelper::searchIcon,
                           [] { return ViewRef(std::make_shared<Search>()); }};

// The stored configuration as it is when built; `generation` tells one reading from the next.
ViewRef configuredButton(const ToolbarButton& button, int generation) {
  return FutureBuilder<Configuration>(
      {.start = [] { return storage::LocalRepo().getConfiguration(); },
       .builder = [&button](BuildContext& context, const AsyncSnapshot<Configuration>& snapshot) -> ViewRef {
         const Configuration configuration = snapshot.hasData() ? *snapshot.data : nullptr;
         // The button stays hidden while the reading has given no configuration, when its switch
         // is off, and in review mode. The null test must come first, as the next one dereferences
         // the configuration.
         if (!configuration || !isOn(configuration->sections.*button.toggle) || DefaultConfig::inReviewMode())
           return SizedBox::shrink();
         const AssetIcon& icon = button.icon();
         return IconButton({.key = ValueKey<std::string>(button.key),
                            .onPressed = [&context, &button] { moveTo(context, button.opens()); },
                            .child = Image::asset(icon.path, {.color = toColor(icon.color)})});
       },
       .restartKey = ValueKey<int>(generation)});
}

// Under the dashboard bloc, each configuration it signals makes a fresh reading; other signals
// leave the button as it is.
ViewRef toolbarButton(const ToolbarButton& button) {
  return Builder([&button](BuildContext& context) -> ViewRef {
    auto* bloc = context.maybeRead<DashboardBloc>();
    // Without a dashboard bloc above it nothing signals a change, so the generation stays at 0.
    if (!bloc) return configuredButton(button, 0);
    // Shared by the two closures below, which outlive this call. When a UserConfiguration arrives,
    // buildWhen raises the count from 0 to 1 and the builder then passes 1 as the restart key,
    // which calls for a new reading. Any other state returns false before the count changes.
    auto generation = std::make_shared<int>(0);
    return BlocBuilder<DashboardBloc>(
        [&button, generation](BuildContext&, const DashboardState&) { return configuredButton(button, *generation); },
        {.buildWhen = [generation](const DashboardState&, const DashboardState& next) {
           if (!std::holds_alternative<UserConfiguration>(next)) return false;
           ++*generation;
           return true;
         },
         .bloc = bloc});
  });
}

}  // namespace

ViewRef buildNotificationButton() { return toolbarButton(notification); }
ViewRef buildSearchButton() { return toolbarButton(search); }

// An empty box instead of a null view, so callers can place it like the other buttons.
ViewRef buildCartButton() { return SizedBox::shrink(); }

// With 6 of padding on each side, the 25 by 25 image takes up 37 by 37.
ViewRef getDrawerIcon() {
  return Padding({.padding = EdgeInsets::all(6),
                  .child = Image::asset(AssetHelper::pathOf(EditionFile::drawerIcon),
                                        {.width = 25, .height = 25, .color = Colors::white})});
}

std::vector<BottomNavigationBarItem> getItemsForCustomBottomNavBar() { return {}; }

}  // namespace app::UIHelper
