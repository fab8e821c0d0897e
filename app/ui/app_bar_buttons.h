#pragma once

#include <vector>

#include "engine/views/view.h"
#include "engine/widgets/scaffold.h"

namespace app::UIHelper {

// The app bar's notification and search buttons. Each is empty until the stored remote
// configuration is read, and stays empty unless its switch ("TOOLBAR_NOTIFICATION",
// "TOOLBAR_SEARCH") is "1"; in review mode it is hidden. Under the dashboard bloc a button reads
// the configuration again only when the bloc signals a new one. A tap opens the notification
// history or the search screen.
engine::ViewRef buildNotificationButton();
engine::ViewRef buildSearchButton();

// Empty: this edition sells without a cart.
engine::ViewRef buildCartButton();

// The edition's drawer picture, white, 25 square, padded 6 all round.
engine::ViewRef getDrawerIcon();

// The buttons of a custom bottom bar; this edition's bar comes from its configured items, so
// the list is empty.
std::vector<engine::BottomNavigationBarItem> getItemsForCustomBottomNavBar();

}  // namespace app::UIHelper
