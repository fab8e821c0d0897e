/*
 * Reads the stored configuration and shows the page it names in a web view, with a loading view
 * until the configuration is there.
 */
#include "app/screens/discussion/doubt_buddy.h"

#include "app/models/config/configuration_model.h"
#include "app/storage/local_repo.h"
#include "app/ui/state_views.h"
#include "app/ui/web/my_web_view.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef DoubtBuddy::build(BuildContext&) const {
  using Stored = std::shared_ptr<const ConfigurationModel>;
  return FutureBuilder<Stored>({.start = [] { return storage::LocalRepo().getConfiguration(); },
                                .builder = [](BuildContext&, const AsyncSnapshot<Stored>& snapshot) -> ViewRef {
                                  // The read may not have delivered yet, or may have delivered a
                                  // null pointer; both have to be ruled out before the dereference
                                  // below.
                                  if (!snapshot.data || !*snapshot.data) return Loading();
                                  const auto& address = (*snapshot.data)->basicRemoteConfig.DOUBT_BUDDY_URL;
                                  return std::make_shared<MyWebView>(address.value_or(""), MyWebViewOptions{.showAppBar = false});
                                }});
}

}  // namespace app
