#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/player/audio_sink.h"
#include "host/player/ffmpeg_util.h"

struct AVFilterGraph;
struct AVFilterContext;

namespace host::player {

// Plays sound faster or slower at the same pitch (FFmpeg's atempo filter), for playback
// speeds other than 1. Samples are interleaved floats in and out.
class TempoFilter {
 public:
  TempoFilter() = default;
  ~TempoFilter();
  TempoFilter(const TempoFilter&) = delete;
  TempoFilter& operator=(const TempoFilter&) = delete;

  // Starts a run at `rate` whose first sample is at item time `origin`; what an earlier run
  // still held is dropped. False when the filter cannot be set up.
  bool start(const AudioFormat& format, double rate, double origin);
  void stop();
  bool running() const { return graph_ != nullptr; }
  double rate() const { return rate_; }

  // Takes samples of the run and returns the stretched ones ready so far (often none at the
  // start: the filter works on windows). `time` gets the item time of the first returned one.
  std::span<const float> push(std::span<const float> samples, double& time);

 private:
  AVFilterGraph* graph_ = nullptr;
  AVFilterContext* source_ = nullptr;
  AVFilterContext* sink_ = nullptr;
  AudioFormat format_{};
  double rate_ = 1;
  double origin_ = 0;
  std::int64_t framesIn_ = 0;
  std::int64_t framesOut_ = 0;
  FramePtr in_ = makeFrame();
  FramePtr out_ = makeFrame();
  std::vector<float> output_;
};

}  // namespace host::player
