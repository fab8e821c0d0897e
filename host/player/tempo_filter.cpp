/*
 * Changes playback speed by running interleaved float samples through an FFmpeg filter graph: a
 * buffer source, a chain of atempo stages with a conversion back to float, and a buffer sink.
 * start() builds the graph and resets the frame counters, push() sends samples in and collects
 * what is ready, and stop() tears it all down. Item time is derived from the frames already
 * returned, so a change of rate or position needs a new start().
 */
#include "host/player/tempo_filter.h"

#include <fmt/core.h>

#include <cstring>
#include <string>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
}

namespace host::player {

namespace {

// One atempo stage takes 0.5 to 2 without artefacts; slower rates chain stages.
std::string tempoChain(double rate) {
  std::string chain;
  // Each stage takes its share until the rest fits one: 0.2 becomes 0.5, 0.5 and 0.8, whose
  // product is 0.2.
  while (rate < 0.5) {
    chain += "atempo=0.5,";
    rate /= 0.5;
  }
  while (rate > 2) {
    chain += "atempo=2,";
    rate /= 2;
  }
  return chain + fmt::format("atempo={:.6f},aformat=sample_fmts=flt", rate);
}

}  // namespace

TempoFilter::~TempoFilter() { stop(); }

void TempoFilter::stop() {
  // Frees the filters along with the graph and nulls graph_, so the two pointers below must go
  // too, and running() turns false.
  avfilter_graph_free(&graph_);
  source_ = nullptr;
  sink_ = nullptr;
  output_.clear();
}

bool TempoFilter::start(const AudioFormat& format, double rate, double origin) {
  stop();
  format_ = format;
  rate_ = rate;
  origin_ = origin;
  framesIn_ = 0;
  framesOut_ = 0;
  graph_ = avfilter_graph_alloc();
  if (!graph_) return false;
  graph_->nb_threads = 1;

  AVChannelLayout layout{};
  av_channel_layout_default(&layout, format.channels);
  char layoutName[64] = {};
  av_channel_layout_describe(&layout, layoutName, sizeof layoutName);
  const std::string args = fmt::format("sample_rate={0}:sample_fmt=flt:channel_layout={1}:time_base=1/{0}",
                                       format.sampleRate, layoutName);
  AVFilterInOut* outputs = nullptr;
  AVFilterInOut* inputs = nullptr;
  bool made = avfilter_graph_create_filter(&source_, avfilter_get_by_name("abuffer"), "in", args.c_str(), nullptr, graph_) >= 0 &&
              avfilter_graph_create_filter(&sink_, avfilter_get_by_name("abuffersink"), "out", nullptr, nullptr, graph_) >= 0;
  if (made) {
    outputs = avfilter_inout_alloc();
    inputs = avfilter_inout_alloc();
    made = outputs && inputs;
  }
  if (made) {
    // The names are seen from the chain: the source's output feeds its open input, so `outputs`
    // carries "in".
    outputs->name = av_strdup("in");
    outputs->filter_ctx = source_;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = sink_;
    made = avfilter_graph_parse_ptr(graph_, tempoChain(rate).c_str(), &inputs, &outputs, nullptr) >= 0 &&
           avfilter_graph_config(graph_, nullptr) >= 0;
  }
  avfilter_inout_free(&inputs);
  avfilter_inout_free(&outputs);
  if (!made) stop();
  return made;
}

// The returned span points into output_, so it holds only until the next push(), start() or
// stop().
std::span<const float> TempoFilter::push(std::span<const float> samples, double& time) {
  output_.clear();
  // Taken before framesOut_ grows: with origin 10, rate 2 and 48000 frames returned at 48 kHz, the
  // next sample is at 12 s.
  time = origin_ + static_cast<double>(framesOut_) * rate_ / format_.sampleRate;
  if (!graph_ || samples.empty()) return output_;
  const auto channels = static_cast<std::size_t>(format_.channels);
  AVFrame& in = *in_;
  in.format = AV_SAMPLE_FMT_FLT;
  in.sample_rate = format_.sampleRate;
  av_channel_layout_default(&in.ch_layout, format_.channels);
  in.nb_samples = static_cast<int>(samples.size() / channels);
  in.pts = framesIn_;
  if (av_frame_get_buffer(&in, 0) < 0) return output_;
  std::memcpy(in.data[0], samples.data(), samples.size() * sizeof(float));
  framesIn_ += in.nb_samples;
  const int added = av_buffersrc_add_frame(source_, &in);  // takes the frame's buffers
  av_frame_unref(&in);
  if (added < 0) return output_;
  while (av_buffersink_get_frame(sink_, out_.get()) >= 0) {
    const auto* data = reinterpret_cast<const float*>(out_->data[0]);
    output_.insert(output_.end(), data, data + static_cast<std::size_t>(out_->nb_samples) * channels);
    av_frame_unref(out_.get());
  }
  framesOut_ += static_cast<std::int64_t>(output_.size() / channels);
  return output_;
}

}  // namespace host::player
