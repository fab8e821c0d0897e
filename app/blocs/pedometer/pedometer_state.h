/*
 * The states of the walk feature, covering both the start/end button and the list of past walks.
 * Only one holds at a time, so a listener interested in one half has to ignore the states of the
 * other.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/models/walks/user_walk_data.h"

namespace app {

struct PedometerInitial {
  bool operator==(const PedometerInitial&) const = default;
};
struct PedometerRecording {
  // Names what the next tap does, not what is going on.
  std::string buttonText = "End";
  bool operator==(const PedometerRecording&) const = default;
};
// Follows both SetPedometerIdle and a walk posted with status 200.
struct PedometerNotRecording {
  std::string buttonText = "Start";
  bool operator==(const PedometerNotRecording&) const = default;
};
struct PedometerDataLoading {
  bool operator==(const PedometerDataLoading&) const = default;
};
struct PedometerDataLoaded {
  std::vector<models::UserWalkData> walks;
  bool operator==(const PedometerDataLoaded&) const = default;
};
struct PedometerNoData {
  bool operator==(const PedometerNoData&) const = default;
};
struct PedometerDataError {
  std::string message;
  bool operator==(const PedometerDataError&) const = default;
};

using PedometerState = std::variant<PedometerInitial, PedometerRecording, PedometerNotRecording, PedometerDataLoading,
                                    PedometerDataLoaded, PedometerNoData, PedometerDataError>;

}  // namespace app
