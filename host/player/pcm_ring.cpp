/*
 * Stores samples in a circular buffer, where head_ marks the oldest one and the write position
 * follows from head_ and size_. Counts are cut to whole frames, so the channels stay aligned.
 */
#include "host/player/pcm_ring.h"

#include <algorithm>

namespace host::player {

void PcmRing::reset(int channels, std::size_t capacityFrames) {
  channels_ = static_cast<std::size_t>(std::max(channels, 1));
  data_.assign(capacityFrames * channels_, 0.0f);
  clear();
}

std::size_t PcmRing::write(std::span<const float> interleaved) {
  const std::size_t room = data_.size() - size_;
  // With 2 channels, 7 samples offered and 5 free, 4 are taken: two frames.
  const std::size_t count = std::min(interleaved.size(), room) / channels_ * channels_;
  // Before reset the buffer is empty; the lower bound of 1 avoids a division by zero, and the loop
  // is then skipped.
  std::size_t tail = (head_ + size_) % std::max<std::size_t>(data_.size(), 1);
  for (std::size_t done = 0; done < count;) {
    // A copy that passes the buffer's end takes two runs, the second from index 0.
    const std::size_t run = std::min(count - done, data_.size() - tail);
    std::copy_n(interleaved.begin() + static_cast<std::ptrdiff_t>(done), run, data_.begin() + static_cast<std::ptrdiff_t>(tail));
    done += run;
    tail = (tail + run) % data_.size();
  }
  size_ += count;
  return count / channels_;
}

std::size_t PcmRing::read(std::span<float> out) {
  const std::size_t count = std::min(out.size(), size_) / channels_ * channels_;
  for (std::size_t done = 0; done < count;) {
    const std::size_t run = std::min(count - done, data_.size() - head_);
    std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(head_), run, out.begin() + static_cast<std::ptrdiff_t>(done));
    done += run;
    head_ = (head_ + run) % data_.size();
  }
  size_ -= count;
  return count / channels_;
}

std::size_t PcmRing::drop(std::size_t frames) {
  const std::size_t count = std::min(frames * channels_, size_);
  // A count above zero proves that the buffer has a size to divide by.
  if (count > 0) head_ = (head_ + count) % data_.size();
  size_ -= count;
  return count / channels_;
}

}  // namespace host::player
