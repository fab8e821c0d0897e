#pragma once

#include <optional>

#include "app/api/network_helper.h"
#include "app/models/content/course_record_data.h"
#include "app/models/json_read.h"
#include "engine/core/future.h"
#include "engine/views/build_context.h"

namespace app {

// What opening a live or upcoming class reads of its list record (`CourseLiveData`), each
// value as it arrived.
struct LiveClassItem {
  models::JsonValue isPurchased, freeFlag, courseId, id, ytFlag;
};

struct VideoClickOptions {
  bool fromNotificationHistory = false;
  bool fromPushNotification = false;
};

// The one entry through which a live or upcoming class is opened: the purchase gate, fresh
// details and the watch report under the loader, the live status, then the destination the
// details call for. Opened from a notification, every screen but the webinar replaces the
// current route.
class LiveVideoHelper {
 public:
  LiveVideoHelper() = delete;

  // Fails only through the failure ending outside push mode.
  static engine::Future<void> videoClick(engine::BuildContext& context, LiveClassItem item, bool isFolderWise,
                                         VideoClickOptions options);
  // From a push: home with a fresh route stack. Otherwise throws "Encountered unexpected error".
  static void handleExceptions(engine::BuildContext& context, bool fromPushNotification);
  // True when the two download links are not both usable: either is blank, "0" or "'".
  static bool validateDownloadLinks(const models::CourseRecordData& details);

  // For tests: what the requests go through (the root's NetworkHelper by default).
  static void setNetworkForTesting(std::optional<NetworkHelper> network);
};

}  // namespace app
