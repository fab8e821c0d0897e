#pragma once

#include <memory>
#include <vector>

#include "host/player/audio_sink.h"
#include "host/player/console.h"
#include "host/player/stream_decoder.h"
#include "host/player/tempo_filter.h"

struct SwrContext;

namespace host::player {

// Turns the stream into interleaved float samples in the sink's format (resampled when the
// device plays another rate) and writes them to the sink a little ahead of the clock. With no
// sound device it writes to a silent sink, so the clock still runs.
class AudioDecoder final : public StreamDecoder {
 public:
  AudioDecoder(const AVStream& stream, CodecPtr codec, DecoderSetup setup, std::shared_ptr<AudioSink> sink,
               const Console& console);
  ~AudioDecoder() override;

  AudioSink& sink() { return *sink_; }

 private:
  void handleFrame(AVFrame& frame, double time) override;
  void afterFlush() override;
  double endTime() const override { return lastEnd_; }
  bool convert(const AVFrame& frame);
  bool resamplerFits(const AVFrame& frame) const;
  // The sound at the clock's rate (same pitch); `time` follows the stretching. The volume is
  // the sink's, applied as samples are played.
  std::span<const float> adjusted(std::span<const float> sound, double& time);

  std::shared_ptr<AudioSink> sink_;
  AudioFormat format_;
  SwrContext* resampler_ = nullptr;
  AudioFormat resamplerInput_{};
  int resamplerInputFormat_ = -1;
  std::vector<float> samples_;
  TempoFilter tempo_;
  double refusedRate_ = 0;
  Console console_;
  double lastEnd_ = 0;
};

}  // namespace host::player
