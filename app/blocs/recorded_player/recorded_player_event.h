#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/content/course_record_data.h"

namespace app {

// Every event names the player it is for (RecordedPlayerBloc::newPlayerId), and every state
// answers one player: the bloc is shared, so a screen follows only the answers to its own events
// and a closed player's late report never closes or unlocks the next one.
struct CheckVideoRestriction {
  std::string courseId;
  std::string videoId;
  std::string ytFlag;
  bool isFolderWise = false;
  std::uint64_t playerId = 0;
  bool operator==(const CheckVideoRestriction&) const = default;
};
struct ViewVideoWithoutRestriction {
  std::uint64_t playerId = 0;
  bool operator==(const ViewVideoWithoutRestriction&) const = default;
};
struct UpdateVideoWatchTime {
  std::string courseId;
  std::string videoId;
  std::string ytFlag;
  std::string watchTime;        // whole seconds the screen was open
  std::string currentPosition;  // seconds as the player reports them; empty when unknown
  std::string folderWiseCourse; // "1" or "0"
  models::CourseRecordData contentItem;
  models::AllCourseData course;
  std::uint64_t playerId = 0;
  bool operator==(const UpdateVideoWatchTime&) const = default;
};
using RecordedPlayerEvent = std::variant<CheckVideoRestriction, ViewVideoWithoutRestriction, UpdateVideoWatchTime>;

}  // namespace app
