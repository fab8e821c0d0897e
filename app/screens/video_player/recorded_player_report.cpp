/*
 * Builds the bloc events for a recorded player's opening and closing. These functions send and
 * store nothing; the caller passes the results on. pageClosing vets a hosted page's position
 * first, then fills the report through watchTimeReport.
 */
#include "app/screens/video_player/recorded_player_report.h"

#include <chrono>

#include "app/helpers/blank_text.h"
#include "app/helpers/logging.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/video_player/hosted_page.h"

namespace app {

RecordedPlayerEvent watchCheck(const ConfigurationModel* configuration, const models::VideoPlayerModel& model, bool isFolderWise,
                               std::uint64_t playerId) {
  // A missing part falls back to viewing without a limit rather than refusing; the test also
  // ensures that the two optionals dereferenced below hold a value.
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
  // The cast drops fractions: 59.9 seconds are sent as "59".
  event.watchTime = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(report.watched).count());
  event.currentPosition = report.position;
  event.folderWiseCourse = report.isFolderWise ? "1" : "0";
  event.contentItem = report.item;
  event.course = report.course;
  event.playerId = report.playerId;
  return event;
}

std::optional<PageClosing> pageClosing(const WatchTimeReport& report) {
  if (isBlank(report.position)) return std::nullopt;
  const auto read = positionReport(report.position);
  if (!read) {
    dLog("Error parsing time value: \"" + report.position + "\" is not a number");
    return std::nullopt;
  }
  PageClosing closing{.seconds = read->seconds};
  if (!report.model.courseId || !report.model.ytFlag) {
    dLog("Error parsing time value: the item has no course_id or ytFlag");
    // The seconds still go back without a report, so the position can be stored even when it
    // cannot be sent.
    return closing;
  }
  // The copy still refers to the caller's model, item and course; only the position text is its
  // own.
  WatchTimeReport sent = report;
  sent.position = read->text;
  closing.report = watchTimeReport(sent);
  return closing;
}

}  // namespace app
