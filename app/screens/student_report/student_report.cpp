/*
 * Reads the stored sign-in record and shows the report page it names inside a titled scaffold. The
 * body starts as a loading view and becomes either the web page or a notice that there is no
 * report.
 */
#include "app/screens/student_report/student_report.h"

#include "app/helpers/blank_text.h"
#include "app/models/auth/sign_in_data.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "app/ui/web/my_web_view.h"
#include "engine/widgets/builders.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

ViewRef StudentReport::build(BuildContext&) const {
  using User = std::optional<models::SignInData>;
  ViewRef body = FutureBuilder<User>({.start = [] { return storage::LocalRepo().getUserData(); },
                                      .builder = [](BuildContext&, const AsyncSnapshot<User>& snapshot) -> ViewRef {
                                        // Two optionals are nested here: the snapshot's data and
                                        // the user inside it. Both must be present before the
                                        // record is dereferenced below.
                                        if (!snapshot.hasData() || !*snapshot.data) return std::make_shared<Loading>();
                                        const auto& report = (*snapshot.data)->reportUrl;
                                        // An empty address is no report either: it would open a blank page.
                                        if (!report || isBlank(*report))
                                          return std::make_shared<NoData>(NoDataOptions{.message = "No Report Available"});
                                        // The surrounding scaffold already carries the title, so
                                        // the web view is asked for no app bar of its own.
                                        return std::make_shared<MyWebView>(*report, MyWebViewOptions{.showAppBar = false});
                                      }});
  return CustomScaffold({.body = body, .backgroundColor = Colors::white, .title = title});
}

}  // namespace app
