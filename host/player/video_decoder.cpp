#include "host/player/video_decoder.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace host::player {

namespace {
// Later than this behind the clock, a frame is not worth showing.
constexpr double kTooLate = 0.25;

double frameLengthOf(const AVStream& stream) {
  const AVRational rate = stream.avg_frame_rate.num > 0 ? stream.avg_frame_rate : stream.r_frame_rate;
  return rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 25;
}

bool isPlanarYuv420(int format) { return format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P; }
}  // namespace

VideoDecoder::VideoDecoder(const AVStream& stream, CodecPtr codec, DecoderSetup setup,
                           std::shared_ptr<VideoSink> sink)
    : StreamDecoder(StreamKind::video, stream, std::move(codec), setup),
      sink_(std::move(sink)),
      frameLength_(frameLengthOf(stream)) {}

VideoDecoder::~VideoDecoder() { sws_freeContext(scaler_); }

void VideoDecoder::afterFlush() { lastEnd_ = dropBefore_; }

void VideoDecoder::handleFrame(AVFrame& frame, double time) {
  if (beforeTarget(time, frameLength_)) return;
  lastEnd_ = time + frameLength_;
  if (awaitingLand_) {
    // The first picture after opening or seeking shows at once, paused or not.
    present(frame, time);
    landAt(time);
    return;
  }
  if (!setup_.control.waitUntil(time, serial_)) return;
  if (setup_.control.mode() == ClockMode::realTime && setup_.control.now() - time > kTooLate) return;
  present(frame, time);
  setup_.events.progress(time);
}

void VideoDecoder::present(const AVFrame& frame, double time) {
  ++shown_;
  if (!sink_) return;
  const PixelLayout layout = sink_->preferredLayout();
  const bool direct = layout == PixelLayout::yuv420p && isPlanarYuv420(frame.format);
  const AVFrame& picture = direct ? frame : converted(frame, layout);
  if (picture.width == 0) return;  // conversion failed
  VideoFrame out{.layout = layout, .width = picture.width, .height = picture.height, .pts = time};
  const int planes = layout == PixelLayout::rgba ? 1 : 3;
  for (int i = 0; i < planes; ++i) out.planes[i] = {picture.data[i], picture.linesize[i]};
  sink_->present(out);
}

const AVFrame& VideoDecoder::converted(const AVFrame& frame, PixelLayout layout) {
  const auto format = layout == PixelLayout::rgba ? AV_PIX_FMT_RGBA : AV_PIX_FMT_YUV420P;
  AVFrame& out = *convertedFrame_;
  if (out.width != frame.width || out.height != frame.height || out.format != format) {
    av_frame_unref(&out);
    out.width = frame.width;
    out.height = frame.height;
    out.format = format;
    if (av_frame_get_buffer(&out, 0) < 0) {
      av_frame_unref(&out);
      return out;
    }
  }
  scaler_ = sws_getCachedContext(scaler_, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                 out.width, out.height, format, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler_ || sws_scale(scaler_, frame.data, frame.linesize, 0, frame.height, out.data, out.linesize) < 0) {
    av_frame_unref(&out);
  }
  return out;
}

}  // namespace host::player
