#pragma once

#include <string>
#include <variant>

namespace app {

struct LoadPedometerData {
  bool operator==(const LoadPedometerData&) const = default;
};
// One walk: its step count and whole seconds, as decimal texts.
struct PostPedometerWalkData {
  std::string noOfSteps;
  std::string walkingTime;
  bool operator==(const PostPedometerWalkData&) const = default;
};
struct SetPedometerIdle {
  bool operator==(const SetPedometerIdle&) const = default;
};
struct StartPedometerRecording {
  bool operator==(const StartPedometerRecording&) const = default;
};

using PedometerEvent = std::variant<LoadPedometerData, PostPedometerWalkData, SetPedometerIdle, StartPedometerRecording>;

}  // namespace app
