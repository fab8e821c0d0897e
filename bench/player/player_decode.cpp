// One fresh process of the player's path, for the player benchmark to start as it starts ffmpeg:
//   player_decode <clip> whole|first <decoder threads>
// "whole" decodes the clip as fast as it can, "first" stops at the first shown picture. Every
// picture is converted to the video view's layout and copied out, as the view does.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/fake_event_loop.h"
#include "host/player/loop_poster.h"
#include "host/player/player.h"

namespace {

using host::player::PixelLayout;
using host::player::PlaybackState;

class CopyingSink final : public host::player::VideoSink {
 public:
  PixelLayout preferredLayout() const override { return PixelLayout::rgba; }
  void present(const host::player::VideoFrame& frame) override {
    const std::size_t row = static_cast<std::size_t>(frame.width) * 4;
    copy_.resize(row * frame.height);
    for (int y = 0; y < frame.height; ++y)
      std::memcpy(copy_.data() + row * y, frame.planes[0].data + static_cast<std::ptrdiff_t>(frame.planes[0].stride) * y, row);
    ++frames_;
  }
  int frames() const { return frames_; }

 private:
  std::vector<std::uint8_t> copy_;
  std::atomic<int> frames_{0};
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: player_decode <clip> whole|first <decoder threads>\n");
    return 2;
  }
  const bool whole = std::strcmp(argv[2], "whole") == 0;
  engine::FakeEventLoop loop;
  auto sink = std::make_shared<CopyingSink>();
  host::player::PlayerOptions options{.quickOpen = true};
  options.decoderThreads = std::atoi(argv[3]);
  if (whole) options.clock = host::player::ClockMode::asFastAsPossible;
  host::player::Player player(options, host::player::postTo(loop), {.video = sink});
  player.setResource({.name = "clip", .definitions = {{.url = argv[1], .label = "Default"}}});
  const bool done = loop.runUntil(
      [&] {
        return whole ? player.state() == PlaybackState::finished || player.state() == PlaybackState::failed
                     : sink->frames() > 0;
      },
      std::chrono::seconds(300));
  if (!done || player.state() == PlaybackState::failed) return 1;
  std::printf("%d\n", sink->frames());
  return 0;
}
