#pragma once

#include "host/player/ffmpeg_util.h"

struct AVBufferPool;

namespace host::player {

// The buffers the video decoder converts pictures into. A sink may keep a picture as long as it
// shows it (the view paints the very buffer the decoder wrote); the buffer comes back for the
// next picture once its last holder lets go, so steady playback allocates nothing. Taking is for
// one thread; letting go may happen on any.
class PicturePool {
 public:
  PicturePool() = default;
  ~PicturePool();
  PicturePool(const PicturePool&) = delete;
  PicturePool& operator=(const PicturePool&) = delete;

  // A frame of this size and format on a buffer of the pool; empty when memory runs out. A new
  // size or format starts a new pool; the old buffers go as their holders let go.
  FramePtr take(int width, int height, AVPixelFormat format);

 private:
  bool fits(int width, int height, AVPixelFormat format) const;

  AVBufferPool* pool_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  AVPixelFormat format_ = AV_PIX_FMT_NONE;
};

}  // namespace host::player
