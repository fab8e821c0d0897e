#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace host::player {

// A fixed-size queue of interleaved float frames between the audio decoder and a sound device.
// It never grows and never blocks. Not synchronised; its owner holds the lock.
class PcmRing {
 public:
  // Empties the ring and sizes it for `capacityFrames` frames of `channels` samples.
  void reset(int channels, std::size_t capacityFrames);
  // Queues whole frames while there is room; returns the frames taken.
  std::size_t write(std::span<const float> interleaved);
  // Moves up to `out.size()` samples (whole frames) out; returns the frames moved.
  std::size_t read(std::span<float> out);
  // Forgets up to `frames` of the oldest frames; returns how many it forgot.
  std::size_t drop(std::size_t frames);
  void clear() { head_ = size_ = 0; }

  std::size_t frames() const { return size_ / channels_; }
  std::size_t roomFrames() const { return (data_.size() - size_) / channels_; }
  std::size_t capacityFrames() const { return data_.size() / channels_; }
  int channels() const { return static_cast<int>(channels_); }

 private:
  std::vector<float> data_;
  std::size_t channels_ = 1;
  std::size_t head_ = 0;  // index of the oldest sample
  std::size_t size_ = 0;  // samples queued
};

}  // namespace host::player
