#include "app/ui/app_bar_buttons.h"

#include <memory>
#include <string>

#include "app/config/default_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/page_route.h"
#include "app/models/config/configuration_model.h"
#include "app/models/config/remote_value.h"
#include "app/screens/home/placeholders/placeholder_screen.h"
#include "app/storage/local_repo.h"
#include "app/ui/style_convert.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app::UIHelper {

namespace {

using Configuration = std::shared_ptr<const ConfigurationModel>;

struct ToolbarButton {
  const char* key;
  const ConfigValue Sections::*toggle;
  const AssetIcon& (*icon)();
  // The screen the button opens; the history and search screens come with their own features.
  const char* opens;
};

const ToolbarButton notification{"toolbar-notification-button", &Sections::TOOLBAR_NOTIFICATION,
                                 &AssetHelper::notificationIcon, "Notifications"};
const ToolbarButton search{"toolbar-search-button", &Sections::TOOLBAR_SEARCH, &AssetHelper::searchIcon,
                           "Search"};

// Rebuilt with the stored configuration each time it is shown: the dashboard's configuration
// state, which would rebuild it in place, belongs to the dashboard's bloc.
ViewRef toolbarButton(const ToolbarButton& button) {
  return FutureBuilder<Configuration>(
      {.start = [] { return storage::LocalRepo().getConfiguration(); },
       .builder = [&button](BuildContext& context, const AsyncSnapshot<Configuration>& snapshot) -> ViewRef {
         const Configuration configuration = snapshot.hasData() ? *snapshot.data : nullptr;
         if (!configuration || !isOn(configuration->sections.*button.toggle) || DefaultConfig::inReviewMode())
           return SizedBox::shrink();
         const AssetIcon& icon = button.icon();
         return IconButton({.key = ValueKey<std::string>(button.key),
                            .onPressed = [&context, &button] { moveTo(context, PlaceholderScreen({.title = button.opens})); },
                            .child = Image::asset(icon.path, {.color = toColor(icon.color)})});
       }});
}

}  // namespace

ViewRef buildNotificationButton() { return toolbarButton(notification); }
ViewRef buildSearchButton() { return toolbarButton(search); }

}  // namespace app::UIHelper
