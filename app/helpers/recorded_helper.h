#pragma once

#include <optional>

#include "app/api/network_helper.h"
#include "app/models/catalogue/all_course_data.h"
#include "app/models/content/course_record_data.h"
#include "engine/core/future.h"
#include "engine/views/build_context.h"

namespace app {

// The one entry through which a recorded item is opened: the disclaimer where the edition has
// one, fresh details, the watch report, the portrait question, then the player the item's
// fields call for.
class RecordedHelper {
 public:
  RecordedHelper() = delete;

  static engine::Future<void> onVideoClick(engine::BuildContext& context, models::CourseRecordData item,
                                           models::AllCourseData course, bool isFolderWise);

  // True when the two direct links are not both usable: either is blank, "0" or "'".
  static bool validateDownloadLinks(const models::CourseRecordData& item);

  // For tests: what the requests go through (the root's NetworkHelper by default).
  static void setNetworkForTesting(std::optional<NetworkHelper> network);

 private:
  static engine::Future<models::CourseRecordData> _getVideoDetails(engine::BuildContext& context,
                                                                   models::CourseRecordData item,
                                                                   models::AllCourseData course, bool isFolderWise);
  static engine::Future<bool> _showVideoDisclaimer(engine::BuildContext& context);
  // true: portrait, false: landscape, none: closed.
  static engine::Future<std::optional<bool>> _showPlayInPortraitDialog(engine::BuildContext& context);
};

}  // namespace app
