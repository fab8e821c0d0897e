#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/stream.h"

namespace app {

// The walk in progress, at the level of the feature: it outlives the recording screen, so a
// walk goes on while the student looks elsewhere. Lives in memory only.
class WalkRecording {
 public:
  static WalkRecording& instance();

  bool isRecording() const { return recording_; }
  engine::Duration elapsed() const { return elapsed_; }

  // Starts the one-second ticker: each tick adds one second and tells the open screen.
  void start();
  // Stops the ticker, clears the walk and gives its elapsed time.
  engine::Duration stop();
  // The open recording screen's refresh; empty when none is open.
  void setOnTick(std::function<void()> onTick) { onTick_ = std::move(onTick); }

  static void resetForTesting();

 private:
  void addTime();

  bool recording_ = false;
  engine::Duration elapsed_{};
  struct Ticker;
  std::shared_ptr<Ticker> ticker_;
  std::function<void()> onTick_;
};

// The device's cumulative step counts. This desktop has no step sensor: the stream delivers
// nothing unless a test puts a source in its place.
engine::Stream<int> stepCountStream();
void setStepCountSourceForTesting(std::function<engine::Stream<int>()> source);

// "MM:SS", the minutes at least two digits and never folded into hours: 100 minutes read 100:00.
std::string timerText(engine::Duration elapsed);

}  // namespace app
