#pragma once

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <vector>

#include "host/player/device_audio_sink.h"

namespace host::player::testing {

// A sound device the test plays by hand: `play` pulls from the feed as a device would and
// counts what it pulled as heard. Callable from the test thread while the player runs.
class FakeAudioDevice final : public AudioDevice {
 public:
  struct Log {
    int starts = 0;
    int discards = 0;
    int stops = 0;
    std::optional<AudioFormat> format;
    bool paused = false;
  };

  // `accepts`: false makes it a machine without a device.
  explicit FakeAudioDevice(bool accepts = true, double bufferSeconds = 0.2)
      : accepts_(accepts), bufferSeconds_(bufferSeconds) {}

  std::optional<AudioFormat> start(const AudioFormat& wanted, AudioFeed& feed) override {
    std::lock_guard lock(mutex_);
    ++log_.starts;
    if (!accepts_) return std::nullopt;
    feed_ = &feed;
    log_.format = wanted;
    log_.paused = false;
    played_ = 0;
    return wanted;
  }
  void setPaused(bool paused) override {
    std::lock_guard lock(mutex_);
    log_.paused = paused;
  }
  void discard() override {
    std::lock_guard lock(mutex_);
    ++log_.discards;
    played_ = 0;
  }
  void stop() override {
    std::lock_guard lock(mutex_);
    ++log_.stops;
    feed_ = nullptr;
  }
  double bufferSeconds() const override { return bufferSeconds_; }
  std::optional<double> playedSeconds() const override {
    std::lock_guard lock(mutex_);
    if (played_ == 0 || !log_.format) return std::nullopt;
    return static_cast<double>(played_) / log_.format->sampleRate;
  }

  // Pulls `seconds` of audio and plays it at once, silence included; returns the frames of the
  // item's sound it got. The feed is called without our lock, as the sink asks for the played
  // count under its own.
  std::size_t play(double seconds) {
    AudioFeed* feed = nullptr;
    std::vector<float> out;
    {
      std::lock_guard lock(mutex_);
      if (!feed_) return 0;
      feed = feed_;
      const auto frames = static_cast<std::size_t>(std::lround(seconds * log_.format->sampleRate));
      out.resize(frames * static_cast<std::size_t>(log_.format->channels));
    }
    const std::size_t got = feed->pull(out);
    std::lock_guard lock(mutex_);
    played_ += static_cast<std::int64_t>(out.size()) / log_.format->channels;
    heard_.insert(heard_.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(got * log_.format->channels));
    return got;
  }
  // The device goes away.
  void fail() {
    AudioFeed* feed = nullptr;
    {
      std::lock_guard lock(mutex_);
      feed = feed_;
    }
    if (feed) feed->deviceFailed();
  }
  // Every sample of the item's sound it played, in order (silence left out).
  std::vector<float> heard() const {
    std::lock_guard lock(mutex_);
    return heard_;
  }
  Log log() const {
    std::lock_guard lock(mutex_);
    return log_;
  }

 private:
  const bool accepts_;
  const double bufferSeconds_;
  mutable std::mutex mutex_;
  AudioFeed* feed_ = nullptr;
  Log log_;
  std::int64_t played_ = 0;
  std::vector<float> heard_;
};

}  // namespace host::player::testing
