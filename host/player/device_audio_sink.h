#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

#include "host/player/audio_sink.h"
#include "host/player/pcm_ring.h"

namespace host::player {

// What a sound device pulls its samples from, on the device's own thread.
class AudioFeed {
 public:
  virtual ~AudioFeed() = default;
  // Fills all of `out` (interleaved, in the started format): the item's sound as far as there
  // is some, then silence (while paused, or when the player is behind). Returns the frames of
  // the item's sound. A device never starves, so it never stops asking.
  virtual std::size_t pull(std::span<float> out) = 0;
  // The device stopped for good (the sound server went away, the device was unplugged).
  virtual void deviceFailed() = 0;
};

// A sound output that pulls from a feed. Its owner calls it one call at a time.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Starts pulling from `feed` in the format returned (as close to `wanted` as the device
  // goes); empty when there is no device or it cannot be opened.
  virtual std::optional<AudioFormat> start(const AudioFormat& wanted, AudioFeed& feed) = 0;
  virtual void setPaused(bool paused) = 0;
  // Drops what the device holds; the count of played audio starts again from 0.
  virtual void discard() = 0;
  // Stops pulling: once it returns, the feed is not called again.
  virtual void stop() = 0;
  // How much pulled audio the device holds before it is heard.
  virtual double bufferSeconds() const = 0;
  // Seconds of the pulled audio (silence included) heard since `start` or the last `discard`;
  // empty while the device cannot tell (nothing heard yet, or the device stalled). Never blocks.
  virtual std::optional<double> playedSeconds() const = 0;
};

// The sink of a real sound device. The decoder's samples wait in a ring until the device pulls
// them, and what the device has played is the clock the picture follows. When the device cannot
// be opened, or fails later, the player carries on silently on the system timer.
class DeviceAudioSink final : public AudioSink, private AudioFeed {
 public:
  explicit DeviceAudioSink(std::unique_ptr<AudioDevice> device);
  ~DeviceAudioSink() override;

  std::optional<AudioFormat> open(const AudioFormat& wanted) override;
  void write(std::span<const float> interleaved, double time) override;
  void pause(bool paused) override;
  void setVolume(float volume) override;
  void flush() override;
  void close() override;
  double lead() const override;
  std::optional<double> heardTime() const override;

 private:
  // Item time of the frame numbered `frame` in the ring since the last flush.
  struct Anchor {
    std::int64_t frame;
    double time;
  };
  // A run of the item's frames in what the device pulled; silence lies between runs.
  struct Run {
    std::int64_t deviceFrame;
    std::int64_t ringFrame;
    std::int64_t frames;
  };

  std::size_t pull(std::span<float> out) override;
  void deviceFailed() override;
  void closeLocked();
  void forgetQueuedLocked();
  double timeAtLocked(std::int64_t frame) const;
  void pruneLocked();

  std::unique_ptr<AudioDevice> device_;
  // Serialises the device calls (pause comes from the owner's thread). Taken before `mutex_`,
  // and `mutex_` is never held while a device call may wait for the device's thread.
  std::mutex deviceMutex_;
  mutable std::mutex mutex_;  // guards the fields below
  PcmRing ring_;
  AudioFormat format_{};
  std::deque<Anchor> anchors_;
  std::deque<Run> runs_;
  std::int64_t queued_ = 0;    // frames taken into the ring since the last flush
  std::int64_t consumed_ = 0;  // of those, the frames the device took
  std::int64_t pulled_ = 0;    // frames the device took since the last flush, silence included
  double lead_ = 0.1;
  float volume_ = 1;  // applied as the device pulls, so a change reaches what is queued too
  bool open_ = false;
  bool paused_ = false;
  bool failed_ = false;
  bool pulledEarly_ = false;  // the device asked before `open` had the ring ready
};

}  // namespace host::player
