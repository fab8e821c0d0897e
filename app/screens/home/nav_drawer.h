#pragma once

#include <vector>

#include "app/config/edition_elements.h"
#include "engine/core/future.h"
#include "engine/views/stateless_view.h"

namespace app {

// The entries this drawer offers: the edition's list, with "Refer and Earn" before its last three
// entries (last in a shorter list) when the stored configuration switches it on and no entry
// opens that screen yet. A configuration that cannot be read leaves the list as it is.
engine::Future<std::vector<NavDrawerItem>> handleNavDrawerItems();
// The entry that opens the refer-and-earn screen.
NavDrawerItem referAndEarnItem();
// Whether an entry shows for the current session: the app-category chooser only when the
// edition enables it (this edition does not); in guest mode only entries meant for guests; in
// test mode only entries meant for testers.
bool handleNavTilesVisibility(const NavDrawerItem& item);

// The side drawer of the home shell: the student's picture and name (the app's title when there
// is no name), then the entries for the session. A guest sees only "Continue to Login".
class NavDrawer final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
