#pragma once

#include "engine/views/view.h"

namespace app::UIHelper {

// The app bar's notification and search buttons. Each is empty until the stored remote
// configuration is read, and stays empty unless its switch ("TOOLBAR_NOTIFICATION",
// "TOOLBAR_SEARCH") is "1"; in review mode it is hidden. A tap opens the notification history
// or the search screen.
engine::ViewRef buildNotificationButton();
engine::ViewRef buildSearchButton();

}  // namespace app::UIHelper
