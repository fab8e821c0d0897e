#pragma once

#include <functional>
#include <memory>
#include <span>
#include <stdexcept>

#include "engine/media/media_channels.h"
#include "host/player/audio_sink.h"

namespace host::media {

// The microphone could not be used; the text says why, for the person recording.
class CaptureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where recorded sound comes from: interleaved float samples, delivered on a thread of the
// source's own.
class CaptureSource {
 public:
  using Sink = std::function<void(std::span<const float> interleaved)>;
  // The device stopped for good while recording.
  using Failure = std::function<void(const std::string& message)>;

  virtual ~CaptureSource() = default;
  // Starts delivering in the returned format (as close to `wanted` as the device goes). Throws
  // CaptureError when there is no input device or it refuses to open.
  virtual player::AudioFormat start(const player::AudioFormat& wanted, Sink sink, Failure failure) = 0;
  virtual void setPaused(bool paused) = 0;
  // Once it returns, the sink is not called again.
  virtual void stop() = 0;
};

// The system's default input through Qt Multimedia.
std::unique_ptr<CaptureSource> makeQtCaptureSource();

using engine::media::kMicrophoneRefusedText;
using engine::media::kNoMicrophoneText;

}  // namespace host::media
