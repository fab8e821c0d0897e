#pragma once

#include <functional>
#include <memory>

#include "host/player/audio_sink.h"
#include "host/player/player_options.h"

namespace host::media {

class CaptureSource;

// What every player and recorder the media plug-ins make starts from. Tests replace the sound
// output and the capture source (a machine in CI has neither) and may run the clock fast.
struct MediaSettings {
  // The network rules (time-out, trust store) and the clock of every hosted player.
  player::PlayerOptions player{};
  std::function<std::shared_ptr<player::AudioSink>()> soundOutput;
  std::function<std::unique_ptr<CaptureSource>()> captureSource;
};

// Process-wide; defaults: the system's sound output and microphone (Qt Multimedia).
MediaSettings& mediaSettings();

}  // namespace host::media
