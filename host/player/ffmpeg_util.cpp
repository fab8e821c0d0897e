/*
 * Hands out FFmpeg packets, frames and decoder contexts in owning pointers, so an early return or
 * exception frees them. Running out of memory throws std::bad_alloc, while a stream that cannot be
 * decoded yields an empty pointer and a message.
 */
#include "host/player/ffmpeg_util.h"

#include <fmt/core.h>

namespace host::player {

PacketPtr makePacket() {
  PacketPtr packet(av_packet_alloc());
  if (!packet) throw std::bad_alloc();
  return packet;
}

FramePtr makeFrame() {
  FramePtr frame(av_frame_alloc());
  if (!frame) throw std::bad_alloc();
  return frame;
}

std::string errorText(int averror) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(averror, text, sizeof text);
  return text;
}

CodecPtr openDecoder(const AVStream& stream, std::string& error, int threads) {
  const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
  if (!codec) {
    error = fmt::format("no decoder for {}", avcodec_get_name(stream.codecpar->codec_id));
    return {};
  }
  CodecPtr context(avcodec_alloc_context3(codec));
  if (!context) throw std::bad_alloc();
  int result = avcodec_parameters_to_context(context.get(), stream.codecpar);
  if (result >= 0) {
    // The time base and the threading choice must be in place before avcodec_open2, which sets up
    // the decoder's threads.
    context->pkt_timebase = stream.time_base;
    if (codec->type == AVMEDIA_TYPE_VIDEO) {
      context->thread_count = threads;  // 0: one per core
      context->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    }
    result = avcodec_open2(context.get(), codec, nullptr);
  }
  // Catches both steps: a negative result from copying the parameters skips the opening and lands
  // here.
  if (result < 0) {
    error = fmt::format("cannot open the {} decoder: {}", codec->name, errorText(result));
    return {};
  }
  return context;
}

}  // namespace host::player
