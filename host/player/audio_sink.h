#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>

namespace host::player {

struct AudioFormat {
  int sampleRate = 0;
  int channels = 0;  // samples are interleaved 32-bit floats

  bool operator==(const AudioFormat&) const = default;
};

// Where sound goes. `open`, `write`, `flush` and `close` run on the player's threads, one at a
// time; `pause` and `setVolume` come from the owner's thread. The player paces writes on its
// clock, keeping `lead()` seconds ahead, so a sink never needs to block.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // The format the sink takes (it may differ from the stream's: the player resamples to it).
  // Empty when there is no device: the player then plays silently on the system timer.
  virtual std::optional<AudioFormat> open(const AudioFormat& wanted) = 0;
  // `time`: the item time of the first sample.
  virtual void write(std::span<const float> interleaved, double time) = 0;
  virtual void pause(bool paused) = 0;
  // Gain from 0 to 1 for every sample played from now on, those already written included:
  // samples are written as decoded, and the gain is applied as they are played. Never blocks.
  virtual void setVolume(float volume) = 0;
  // Drops what is queued (a seek).
  virtual void flush() = 0;
  virtual void close() = 0;
  // How far ahead of the clock samples should arrive.
  virtual double lead() const { return 0.1; }
  // The item time the listener hears now, while a device with a clock of its own is playing;
  // the player then follows it instead of the system timer.
  virtual std::optional<double> heardTime() const { return std::nullopt; }
};

// Consumes audio at the rate the player's clock writes it and plays nothing: the sink of a
// machine without a sound device.
class SilentAudioSink final : public AudioSink {
 public:
  std::optional<AudioFormat> open(const AudioFormat& wanted) override;
  void write(std::span<const float> interleaved, double time) override;
  void pause(bool) override {}
  void setVolume(float) override {}
  void flush() override {}
  void close() override {}

  std::int64_t samplesConsumed() const { return samples_.load(); }

 private:
  std::atomic<std::int64_t> samples_{0};
  int channels_ = 1;
};

}  // namespace host::player
