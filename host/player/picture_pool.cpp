#include "host/player/picture_pool.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/imgutils.h>
}

namespace host::player {

namespace {
// Rows start on this boundary, as the scaler's vector code and the view's image want.
constexpr int kRowAlign = 64;
// The scaler's vector code may write a little past the last row's end.
constexpr int kTailPadding = 64;
}  // namespace

PicturePool::~PicturePool() { av_buffer_pool_uninit(&pool_); }

bool PicturePool::fits(int width, int height, AVPixelFormat format) const {
  return pool_ && width == width_ && height == height_ && format == format_;
}

FramePtr PicturePool::take(int width, int height, AVPixelFormat format) {
  if (!fits(width, height, format)) {
    av_buffer_pool_uninit(&pool_);
    const int size = av_image_get_buffer_size(format, width, height, kRowAlign);
    if (size < 0) return {};
    pool_ = av_buffer_pool_init(static_cast<std::size_t>(size) + kTailPadding, nullptr);
    if (!pool_) return {};
    width_ = width;
    height_ = height;
    format_ = format;
  }
  FramePtr frame = makeFrame();
  frame->buf[0] = av_buffer_pool_get(pool_);
  if (!frame->buf[0]) return {};
  frame->width = width;
  frame->height = height;
  frame->format = format;
  if (av_image_fill_arrays(frame->data, frame->linesize, frame->buf[0]->data, format, width, height, kRowAlign) < 0) {
    return {};
  }
  return frame;
}

}  // namespace host::player
