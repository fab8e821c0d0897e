#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/blocs/recorded_player/recorded_player_event.h"
#include "app/models/video/video_player_model.h"
#include "engine/core/clock.h"

namespace app {

struct ConfigurationModel;

// The watch-count event a recorded player opens with: the check when the configuration switches
// the limits on and the model has a course id and a flag, else viewing without one.
RecordedPlayerEvent watchCheck(const ConfigurationModel* configuration, const models::VideoPlayerModel& model, bool isFolderWise,
                               std::uint64_t playerId);

// What a closing recorded player reports.
struct WatchTimeReport {
  const models::VideoPlayerModel& model;
  bool isFolderWise = false;
  const models::CourseRecordData& item;
  const models::AllCourseData& course;
  engine::Duration watched{};
  std::string position;  // whole seconds; empty when the player has none
  std::uint64_t playerId = 0;
};

// The report of a closed player: the model's course id and flag (empty when absent), the whole
// seconds the screen was open, the position, "1"/"0" for the folder flag, the item and course.
UpdateVideoWatchTime watchTimeReport(const WatchTimeReport& report);

// A closing hosted-page player, whose report's position is the page's answer as text: nothing
// when it is blank or reads as no number; else the whole seconds to store and the report, which
// is sent only when the model names its course and flag.
struct PageClosing {
  std::int64_t seconds = 0;
  std::optional<UpdateVideoWatchTime> report;
};
std::optional<PageClosing> pageClosing(const WatchTimeReport& report);

}  // namespace app
