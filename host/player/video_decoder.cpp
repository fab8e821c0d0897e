/*
 * Turns decoded pictures into calls on the sink, paced by the playback clock. After an accurate
 * seek handleFrame() drops what ends before the target; it shows the first remaining picture of a
 * run at once and lands the clock on it, and makes later ones wait for their time. picture()
 * passes a frame through or converts it with a cached scaler, and show() counts and presents it.
 * lastEnd_ follows the frames so that the base class knows when the run is over.
 */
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

VideoFrame framed(const AVFrame& picture, PixelLayout layout, double time) {
  VideoFrame out{.layout = layout, .width = picture.width, .height = picture.height, .pts = time};
  const int planes = layout == PixelLayout::rgba ? 1 : 3;
  for (int i = 0; i < planes; ++i) out.planes[i] = {picture.data[i], picture.linesize[i]};
  return out;
}
}  // namespace

VideoDecoder::VideoDecoder(const AVStream& stream, CodecPtr codec, DecoderSetup setup,
                           std::shared_ptr<VideoSink> sink)
    : StreamDecoder(StreamKind::video, stream, std::move(codec), setup),
      sink_(std::move(sink)),
      frameLength_(frameLengthOf(stream)) {}

VideoDecoder::~VideoDecoder() { sws_freeContext(scaler_); }

// A run without any frames then ends at its seek target, not at the end of the previous run.
void VideoDecoder::afterFlush() { lastEnd_ = dropBefore_; }

void VideoDecoder::handleFrame(AVFrame& frame, double time) {
  // At 25 fps and an accurate seek to 10 s, the frame at 9.96 is dropped; one at 9.98 still covers
  // the target.
  if (beforeTarget(time, frameLength_)) return;
  lastEnd_ = time + frameLength_;
  if (awaitingLand_) {
    // The first picture after opening or seeking shows at once, paused or not.
    show(picture(frame, time));
    landAt(time);
    return;
  }
  if (tooLate(time)) return;
  // Converted before the wait, so that at its time the picture only changes hands.
  const std::optional<VideoFrame> ready = picture(frame, time);
  if (!setup_.control.waitUntil(time, serial_) || tooLate(time)) return;
  show(ready);
  setup_.events.progress(time);
}

bool VideoDecoder::tooLate(double time) const {
  return setup_.control.mode() == ClockMode::realTime && setup_.control.now() - time > kTooLate;
}

std::optional<VideoFrame> VideoDecoder::picture(const AVFrame& frame, double time) {
  if (!sink_) return std::nullopt;
  const PixelLayout layout = sink_->preferredLayout();
  // No copy here: `keep` stays empty and the planes point into the decoder's frame, which is
  // unreferenced after handleFrame().
  if (layout == PixelLayout::yuv420p && isPlanarYuv420(frame.format)) return framed(frame, layout, time);
  std::shared_ptr<const AVFrame> ours = converted(frame, layout);
  if (!ours) return std::nullopt;
  VideoFrame out = framed(*ours, layout, time);
  out.keep = std::move(ours);
  return out;
}

std::shared_ptr<const AVFrame> VideoDecoder::converted(const AVFrame& frame, PixelLayout layout) {
  const auto format = layout == PixelLayout::rgba ? AV_PIX_FMT_RGBA : AV_PIX_FMT_YUV420P;
  FramePtr out = pictures_.take(frame.width, frame.height, format);
  if (!out) return nullptr;
  // Reuses the scaler while sizes and formats stay the same, else frees it and returns a new one.
  scaler_ = sws_getCachedContext(scaler_, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                 out->width, out->height, format, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler_ || sws_scale(scaler_, frame.data, frame.linesize, 0, frame.height, out->data, out->linesize) < 0) {
    return nullptr;
  }
  return std::shared_ptr<const AVFrame>(out.release(), FrameFree{});
}

void VideoDecoder::show(const std::optional<VideoFrame>& picture) {
  ++shown_;
  // A picture exists only if picture() found a sink, so sink_ needs no check.
  if (picture) sink_->present(*picture);
}

}  // namespace host::player
