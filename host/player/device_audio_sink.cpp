#include "host/player/device_audio_sink.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace host::player {

namespace {
// Samples arrive this much earlier than the device needs them.
constexpr double kMargin = 0.1;
// Room in the ring beyond the lead, for a device that pulls late.
constexpr double kSlack = 0.5;
// Timestamps closer than this to where the last chunk ended continue it.
constexpr double kContinuous = 0.002;
}  // namespace

DeviceAudioSink::DeviceAudioSink(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

DeviceAudioSink::~DeviceAudioSink() { close(); }

std::optional<AudioFormat> DeviceAudioSink::open(const AudioFormat& wanted) {
  std::lock_guard device(deviceMutex_);
  closeLocked();
  const std::optional<AudioFormat> format = device_->start(wanted, *this);
  if (!format) return std::nullopt;
  const double lead = device_->bufferSeconds() + kMargin;
  bool pulledEarly = false;
  {
    std::lock_guard lock(mutex_);
    format_ = *format;
    lead_ = lead;
    ring_.reset(format_.channels, static_cast<std::size_t>(std::ceil((2 * lead + kSlack) * format_.sampleRate)));
    forgetQueuedLocked();
    paused_ = false;
    failed_ = false;
    open_ = true;
    pulledEarly = std::exchange(pulledEarly_, false);
  }
  // Silence the device took before the ring was ready is in its count: it starts again at 0.
  if (pulledEarly) device_->discard();
  return format_;
}

void DeviceAudioSink::close() {
  std::lock_guard device(deviceMutex_);
  closeLocked();
}

void DeviceAudioSink::closeLocked() {
  {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    open_ = false;
    forgetQueuedLocked();
  }
  device_->stop();
}

void DeviceAudioSink::write(std::span<const float> interleaved, double time) {
  std::lock_guard lock(mutex_);
  if (!open_ || failed_) return;
  // A full ring means the device is not taking what it is given (a late start, a stall): the
  // oldest sound goes, so that it plays what is due once it takes again.
  const std::size_t frames = interleaved.size() / static_cast<std::size_t>(ring_.channels());
  if (frames > ring_.roomFrames()) consumed_ += static_cast<std::int64_t>(ring_.drop(frames - ring_.roomFrames()));
  const std::int64_t first = queued_;
  const auto taken = static_cast<std::int64_t>(ring_.write(interleaved));
  if (taken == 0) return;
  queued_ += taken;
  if (!anchors_.empty()) {
    const Anchor& last = anchors_.back();
    const double expected = last.time + static_cast<double>(first - last.frame) / format_.sampleRate;
    if (std::abs(expected - time) < kContinuous) return;
  }
  anchors_.push_back({first, time});
}

void DeviceAudioSink::pause(bool paused) {
  std::lock_guard device(deviceMutex_);
  {
    std::lock_guard lock(mutex_);
    paused_ = paused;
    if (!open_) return;
  }
  device_->setPaused(paused);
}

void DeviceAudioSink::setVolume(float volume) {
  std::lock_guard lock(mutex_);
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void DeviceAudioSink::flush() {
  std::lock_guard device(deviceMutex_);
  {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    // None of the item's sound was queued yet (the start of an item): nothing to drop.
    if (queued_ == 0) return;
    // Emptied first, so that the device cannot pull old samples after it discarded its own.
    forgetQueuedLocked();
  }
  device_->discard();
}

void DeviceAudioSink::forgetQueuedLocked() {
  ring_.clear();
  anchors_.clear();
  runs_.clear();
  queued_ = 0;
  consumed_ = 0;
  pulled_ = 0;
}

double DeviceAudioSink::lead() const {
  std::lock_guard lock(mutex_);
  return lead_;
}

std::size_t DeviceAudioSink::pull(std::span<float> out) {
  std::lock_guard lock(mutex_);
  const int channels = std::max(ring_.channels(), 1);
  const bool playing = open_ && !paused_ && !failed_;
  const std::size_t frames = playing ? ring_.read(out) : 0;
  const auto sound = static_cast<std::ptrdiff_t>(frames * static_cast<std::size_t>(channels));
  if (volume_ < 1) std::for_each(out.begin(), out.begin() + sound, [this](float& sample) { sample *= volume_; });
  std::fill(out.begin() + sound, out.end(), 0.0f);
  if (!open_) {
    pulledEarly_ = true;
    return 0;
  }
  if (frames > 0) {
    const auto taken = static_cast<std::int64_t>(frames);
    const bool continues = !runs_.empty() && runs_.back().deviceFrame + runs_.back().frames == pulled_;
    if (continues) {
      runs_.back().frames += taken;
    } else {
      runs_.push_back({pulled_, consumed_, taken});
    }
    consumed_ += taken;
  }
  pulled_ += static_cast<std::int64_t>(out.size() / static_cast<std::size_t>(channels));
  pruneLocked();
  return frames;
}

void DeviceAudioSink::pruneLocked() {
  // What the device took this long ago has surely been heard.
  const auto keep = static_cast<std::int64_t>((lead_ + kSlack) * format_.sampleRate);
  while (runs_.size() > 1 && runs_[1].deviceFrame + keep <= pulled_) runs_.pop_front();
  const std::int64_t oldest = runs_.empty() ? consumed_ : runs_.front().ringFrame;
  while (anchors_.size() > 1 && anchors_[1].frame <= oldest) anchors_.pop_front();
}

void DeviceAudioSink::deviceFailed() {
  std::lock_guard lock(mutex_);
  failed_ = true;
  forgetQueuedLocked();
}

double DeviceAudioSink::timeAtLocked(std::int64_t frame) const {
  auto after = std::upper_bound(anchors_.begin(), anchors_.end(), frame,
                                [](std::int64_t f, const Anchor& anchor) { return f < anchor.frame; });
  const Anchor& anchor = after == anchors_.begin() ? anchors_.front() : *std::prev(after);
  return anchor.time + static_cast<double>(frame - anchor.frame) / format_.sampleRate;
}

std::optional<double> DeviceAudioSink::heardTime() const {
  std::lock_guard lock(mutex_);
  if (!open_ || failed_ || anchors_.empty() || runs_.empty()) return std::nullopt;
  const std::optional<double> played = device_->playedSeconds();
  if (!played) return std::nullopt;
  // The device is at `at`: within a run of the item's sound, or in silence after one.
  const std::int64_t at = std::min(static_cast<std::int64_t>(std::llround(*played * format_.sampleRate)), pulled_);
  auto next = std::upper_bound(runs_.begin(), runs_.end(), at,
                               [](std::int64_t frame, const Run& run) { return frame < run.deviceFrame; });
  if (next == runs_.begin()) return std::nullopt;  // only silence heard so far
  const Run& run = *std::prev(next);
  return timeAtLocked(run.ringFrame + std::min(at - run.deviceFrame, run.frames));
}

}  // namespace host::player
