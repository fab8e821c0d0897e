/*
 * Answers a recorded-video player can receive, held as one variant; each alternative carries the
 * playerId of the player it is meant for, so the id can be read whichever alternative is held.
 */
#pragma once

#include <cstdint>
#include <variant>

#include "app/models/video/video_restriction.h"

namespace app {

struct RecordedPlayerInitial {
  std::uint64_t playerId = 0;
  bool operator==(const RecordedPlayerInitial&) const = default;
};
// Only this answer brings restriction data; the others carry just the id.
struct CanViewVideo {
  models::VideoRestrictionDataModel data;
  std::uint64_t playerId = 0;
  bool operator==(const CanViewVideo&) const = default;
};
struct LimitExceeded {
  std::uint64_t playerId = 0;
  bool operator==(const LimitExceeded&) const = default;
};
struct VideoWatchTimeUpdated {
  std::uint64_t playerId = 0;
  bool operator==(const VideoWatchTimeUpdated&) const = default;
};
using RecordedPlayerState = std::variant<RecordedPlayerInitial, CanViewVideo, LimitExceeded, VideoWatchTimeUpdated>;

// The player a state answers.
std::uint64_t playerIdOf(const RecordedPlayerState& state);

}  // namespace app
