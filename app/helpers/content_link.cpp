/*
 * Deciphers a content item's link, then reads the stored configuration to choose between opening
 * it outside and pushing the in-app web page.
 */
#include "app/helpers/content_link.h"

#include <nlohmann/json.hpp>

#include "app/api/security.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/config/configuration_model.h"
#include "app/storage/local_repo.h"
#include "app/ui/web/my_web_view.h"

namespace app {

namespace {

engine::Future<bool> linksOpenOutside() {
  storage::LocalRepo repo;
  auto configuration = co_await repo.getConfiguration();
  // Without a stored configuration this is false, so the link opens in the app.
  co_return configuration && configuration->courseRemoteConfig.COURSE_CONTENT_LINK_EXTERNAL == "1";
}

}  // namespace

engine::Future<void> openContentLink(engine::BuildContext& context, models::CourseRecordData item) {
  const auto& file = item.fileLink.json();
  // A null link is passed on as empty text.
  const std::string link = Security::decrypt(file.is_null() ? "" : models::textForm(item.fileLink));
  // The screen may close during this wait, so the in-app page is pushed only while the context is
  // still mounted.
  if (co_await linksOpenOutside()) {
    co_await UIHelper::openLinks(link, UIHelper::messageSinkFor(context));
  } else if (context.mounted()) {
    moveTo(context, std::make_shared<MyWebView>(link, MyWebViewOptions{.showAppBar = true, .horizontalPadding = 0}));
  }
}

}  // namespace app
