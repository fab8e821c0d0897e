/*
 * Computes playback time from an anchor: a known item time plus the real time since then, scaled
 * by the rate. Pausing and rate changes first move the anchor to the present, so the clock does
 * not jump. A seek raises the serial, after which waits, landings and corrections with an older
 * serial have no effect on the clock. Changes notify the sleepers, which then check their
 * conditions again.
 */
#include "host/player/playback_control.h"

#include <algorithm>
#include <cmath>

namespace host::player {

PlaybackControl::PlaybackControl(ClockMode mode, bool startPaused) : mode_(mode), paused_(startPaused) {}

double PlaybackControl::nowLocked() const {
  if (mode_ == ClockMode::asFastAsPossible || !runningLocked()) return anchorTime_;
  // Anchored at 10 s with rate 2, the clock reads 13 s after 1.5 s of real time.
  return anchorTime_ + rate_ * std::chrono::duration<double>(Steady::now() - anchorInstant_).count();
}

double PlaybackControl::now() const {
  std::lock_guard lock(mutex_);
  return nowLocked();
}

void PlaybackControl::setPaused(bool paused) {
  std::lock_guard lock(mutex_);
  if (paused == paused_) return;
  // Must precede the change of paused_, which nowLocked reads. On resuming it returns the frozen
  // time, and the new instant leaves the pause out of the count.
  anchorTime_ = nowLocked();
  anchorInstant_ = Steady::now();
  paused_ = paused;
  changed_.notify_all();
}

std::uint64_t PlaybackControl::beginSeek(double target) {
  std::lock_guard lock(mutex_);
  held_ = true;
  anchorTime_ = target;
  ++serial_;
  changed_.notify_all();
  return serial_;
}

void PlaybackControl::stop() {
  std::lock_guard lock(mutex_);
  stopped_ = true;
  changed_.notify_all();
}

bool PlaybackControl::stopped() const {
  std::lock_guard lock(mutex_);
  return stopped_;
}

bool PlaybackControl::paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

std::uint64_t PlaybackControl::serial() const {
  std::lock_guard lock(mutex_);
  return serial_;
}

bool PlaybackControl::waitUntil(double time, std::uint64_t serial) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stopped_ || serial != serial_) return false;
    if (!runningLocked()) {
      changed_.wait(lock);
      continue;
    }
    if (mode_ == ClockMode::asFastAsPossible) {
      // No sleeping in this mode: the clock jumps to the requested time but never back, as streams
      // may ask out of order.
      anchorTime_ = std::max(anchorTime_, time);
      return true;
    }
    const double ahead = time - nowLocked();
    if (ahead <= 0) return true;
    // At rate 2, a frame 1 s ahead sleeps 0.5 s. The loop then checks again, since a pause, seek
    // or rate change may have ended the sleep early.
    changed_.wait_for(lock, std::chrono::duration<double>(ahead / rate_));
  }
}

bool PlaybackControl::land(std::uint64_t serial, double time) {
  std::lock_guard lock(mutex_);
  if (stopped_ || serial != serial_) return false;
  held_ = false;
  anchorTime_ = time;
  anchorInstant_ = Steady::now();
  changed_.notify_all();
  return true;
}

void PlaybackControl::freezeAt(std::uint64_t serial, double time) {
  std::lock_guard lock(mutex_);
  if (serial != serial_) return;
  // The serial stays the same, so a later waitUntil with it sleeps until the hold ends or a seek
  // or stop arrives.
  held_ = true;
  anchorTime_ = time;
  changed_.notify_all();
}

void PlaybackControl::follow(std::uint64_t serial, double heardTime) {
  std::lock_guard lock(mutex_);
  if (serial != serial_ || !runningLocked() || mode_ != ClockMode::realTime) return;
  // Differences under 30 ms are left alone: 5.02 s heard against 5.00 s changes nothing, 5.05 s
  // moves the anchor.
  if (std::abs(heardTime - nowLocked()) < 0.03) return;
  anchorTime_ = heardTime;
  anchorInstant_ = Steady::now();
  changed_.notify_all();
}

void PlaybackControl::setRate(double rate) {
  std::lock_guard lock(mutex_);
  // Written as a negation so that NaN is refused too.
  if (!(rate > 0) || rate == rate_) return;
  anchorTime_ = nowLocked();
  anchorInstant_ = Steady::now();
  rate_ = rate;
  changed_.notify_all();
}

double PlaybackControl::rate() const {
  std::lock_guard lock(mutex_);
  return rate_;
}

}  // namespace host::player
