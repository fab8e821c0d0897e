#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace host::player {

enum class PixelLayout { yuv420p, rgba };

struct Plane {
  const std::uint8_t* data = nullptr;
  int stride = 0;  // bytes per row
};

// One picture. The planes belong to the player and stay valid during `present`; when `keep` is
// set (a picture the player converted for the sink) they stay valid, unchanged, for as long as
// a copy of `keep` is held, so the sink may show them without copying.
struct VideoFrame {
  PixelLayout layout = PixelLayout::yuv420p;
  int width = 0;
  int height = 0;
  std::array<Plane, 3> planes{};  // Y, U, V; or one RGBA plane
  double pts = 0;                 // seconds from the start of the item
  std::shared_ptr<const void> keep{};
};

// Where pictures go. Called on the player's video thread at each frame's presentation time;
// an implementation keeps or copies what it needs and hands it to its own UI thread.
class VideoSink {
 public:
  virtual ~VideoSink() = default;
  // Decoded frames in another layout are converted to this one.
  virtual PixelLayout preferredLayout() const { return PixelLayout::yuv420p; }
  virtual void present(const VideoFrame& frame) = 0;
};

}  // namespace host::player
