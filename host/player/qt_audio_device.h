#pragma once

#include <memory>

#include "host/player/audio_sink.h"
#include "host/player/device_audio_sink.h"

namespace host::player {

// The system's default sound output through Qt Multimedia, run on a thread of its own while
// started. Without a Qt application object or an output device, `start` finds no device.
std::unique_ptr<AudioDevice> makeQtAudioDevice();

// The sink a player in the host plays through: the system's sound output, or silence on the
// system timer where there is none.
std::shared_ptr<AudioSink> makeSoundOutput();

}  // namespace host::player
