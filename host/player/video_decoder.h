#pragma once

#include <memory>
#include <optional>

#include "host/player/picture_pool.h"
#include "host/player/stream_decoder.h"
#include "host/player/video_sink.h"

struct SwsContext;

namespace host::player {

// Shows each frame at its time on the clock; a frame that comes too late in real time is
// skipped so that the picture catches up with the sound.
class VideoDecoder final : public StreamDecoder {
 public:
  VideoDecoder(const AVStream& stream, CodecPtr codec, DecoderSetup setup, std::shared_ptr<VideoSink> sink);
  ~VideoDecoder() override;

  std::int64_t framesShown() const { return shown_; }

 private:
  void handleFrame(AVFrame& frame, double time) override;
  void afterFlush() override;
  double endTime() const override { return lastEnd_; }
  bool tooLate(double time) const;
  // The frame in the sink's layout; none without a sink or when the conversion failed.
  std::optional<VideoFrame> picture(const AVFrame& frame, double time);
  std::shared_ptr<const AVFrame> converted(const AVFrame& frame, PixelLayout layout);
  void show(const std::optional<VideoFrame>& picture);

  std::shared_ptr<VideoSink> sink_;
  double frameLength_;
  double lastEnd_ = 0;
  std::int64_t shown_ = 0;
  SwsContext* scaler_ = nullptr;
  PicturePool pictures_;
};

}  // namespace host::player
