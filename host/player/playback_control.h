#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "host/player/player_options.h"

namespace host::player {

// The clock of one open item and the commands every thread of it obeys: pause, seek (a new
// serial) and stop. All waits of the decoders happen here, so one notification reaches them all.
//
// After opening and after each seek the clock is held until the leading stream shows its first
// frame (`land`); from then on it runs on the system timer (or, in the fast mode, it is simply
// the latest time a stream asked to wait for).
class PlaybackControl {
 public:
  explicit PlaybackControl(ClockMode mode, bool startPaused);

  void setPaused(bool paused);
  // Holds the clock at `target` and invalidates every earlier frame; returns the seek's serial.
  std::uint64_t beginSeek(double target);
  void stop();

  bool stopped() const;
  bool paused() const;
  std::uint64_t serial() const;
  bool isCurrent(std::uint64_t serial) const { return serial == this->serial(); }
  ClockMode mode() const { return mode_; }

  // Waits until the clock reaches `time` (and while paused or held). False when a newer seek
  // or a stop came first: the caller drops what it was about to show.
  bool waitUntil(double time, std::uint64_t serial);
  // Starts the held clock at `time`; false when the serial is stale.
  bool land(std::uint64_t serial, double time);
  // Stops the clock at the end of the item.
  void freezeAt(std::uint64_t serial, double time);
  // Follows a sound device's own clock when it drifts from ours.
  void follow(std::uint64_t serial, double heardTime);

  // Item seconds per second of real time (0.25 to 2); sound keeps its pitch (the audio decoder
  // stretches it to this rate).
  void setRate(double rate);
  double rate() const;

  double now() const;

 private:
  using Steady = std::chrono::steady_clock;
  double nowLocked() const;
  bool runningLocked() const { return !paused_ && !held_; }

  const ClockMode mode_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool paused_;
  bool held_ = true;
  bool stopped_ = false;
  std::uint64_t serial_ = 0;
  double anchorTime_ = 0;  // item time at anchorInstant_ (or while not running)
  Steady::time_point anchorInstant_ = Steady::now();
  double rate_ = 1;
};

}  // namespace host::player
