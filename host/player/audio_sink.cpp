/*
 * Accepts the wanted format as it is and counts frames instead of playing them; the channel count
 * stays at least 1 because write divides by it.
 */
#include "host/player/audio_sink.h"

namespace host::player {

std::optional<AudioFormat> SilentAudioSink::open(const AudioFormat& wanted) {
  channels_ = wanted.channels > 0 ? wanted.channels : 1;
  return wanted;
}

void SilentAudioSink::write(std::span<const float> interleaved, double) {
  samples_ += static_cast<std::int64_t>(interleaved.size()) / channels_;
}

}  // namespace host::player
