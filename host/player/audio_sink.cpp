#include "host/player/audio_sink.h"

namespace host::player {

bool SilentAudioSink::open(const AudioFormat& format) {
  channels_ = format.channels > 0 ? format.channels : 1;
  return true;
}

void SilentAudioSink::write(std::span<const float> interleaved) {
  samples_ += static_cast<std::int64_t>(interleaved.size()) / channels_;
}

}  // namespace host::player
