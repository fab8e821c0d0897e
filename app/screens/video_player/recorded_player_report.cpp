#include "app/screens/video_player/recorded_player_report.h"

#include <chrono>

#include "app/models/config/configuration_model.h"

namespace app {

RecordedPlayerEvent watchCheck(const ConfigurationModel* configuration, const models::VideoPlayerModel& model, bool isFolderWise,
                               std::uint64_t playerId) {
  if (!configuration || !configuration->enableCheckVideoLimits || !model.courseId || !model.ytFlag)
    return ViewVideoWithoutRestriction{.playerId = playerId};
  return CheckVideoRestriction{.courseId = *model.courseId, .videoId = model.id.value_or(""), .ytFlag = *model.ytFlag,
                               .isFolderWise = isFolderWise, .playerId = playerId};
}

UpdateVideoWatchTime watchTimeReport(const WatchTimeReport& report) {
  UpdateVideoWatchTime event;
  event.courseId = report.model.courseId.value_or("");
  event.videoId = report.model.id.value_or("");
  event.ytFlag = report.model.ytFlag.value_or("");
  event.watchTime = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(report.watched).count());
  event.currentPosition = report.position;
  event.folderWiseCourse = report.isFolderWise ? "1" : "0";
  event.contentItem = report.item;
  event.course = report.course;
  event.playerId = report.playerId;
  return event;
}

}  // namespace app
