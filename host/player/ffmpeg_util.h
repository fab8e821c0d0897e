#pragma once

// FFmpeg's C types behind RAII, for the component's own sources only.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
}

#include <memory>
#include <string>

namespace host::player {

struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct CodecFree {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct InputClose {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};

using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFree>;
using InputPtr = std::unique_ptr<AVFormatContext, InputClose>;

PacketPtr makePacket();
FramePtr makeFrame();
std::string errorText(int averror);

// Opens a decoder for the stream (`threads` for video, 0: all cores); empty pointer and a
// message on failure.
CodecPtr openDecoder(const AVStream& stream, std::string& error, int threads = 0);

// Seconds of a stream timestamp, counted from the item's start.
inline double secondsOf(std::int64_t ts, AVRational timeBase, double startTime) {
  return static_cast<double>(ts) * av_q2d(timeBase) - startTime;
}

}  // namespace host::player
