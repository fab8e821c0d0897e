// One fresh process of the player's path, for the player benchmark to start as it starts ffmpeg:
//   player_decode <clip> whole|first <decoder threads>
// "whole" decodes the clip as fast as it can, "first" stops at the first picture the UI thread
// takes. Pictures go through the video views' own sink, converted for the view as it paints them.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/fake_event_loop.h"
#include "host/ksplayer/frame_bridge.h"
#include "host/player/loop_poster.h"
#include "host/player/player.h"

int main(int argc, char** argv) {
  using host::player::PlaybackState;
  if (argc != 4) {
    std::fprintf(stderr, "usage: player_decode <clip> whole|first <decoder threads>\n");
    return 2;
  }
  const bool whole = std::strcmp(argv[2], "whole") == 0;
  engine::FakeEventLoop loop;
  auto post = host::player::postTo(loop);
  // The UI side of a view: it takes the newest picture, as the view does before painting it.
  QImage onScreen;
  int taken = 0;
  std::shared_ptr<host::FrameBridge> bridge = std::make_shared<host::FrameBridge>(post, [&] {
    if (auto image = bridge->take()) {
      onScreen = std::move(*image);
      ++taken;
    }
  });
  bridge->weakSelf_ = bridge;
  host::player::PlayerOptions options{.quickOpen = true};
  options.decoderThreads = std::atoi(argv[3]);
  if (whole) options.clock = host::player::ClockMode::asFastAsPossible;
  host::player::Player player(options, post, {.video = bridge});
  player.setResource({.name = "clip", .definitions = {{.url = argv[1], .label = "Default"}}});
  const bool done = loop.runUntil(
      [&] {
        return whole ? player.state() == PlaybackState::finished || player.state() == PlaybackState::failed
                     : taken > 0;
      },
      std::chrono::seconds(300));
  bridge->detach();
  if (!done || player.state() == PlaybackState::failed || onScreen.isNull()) return 1;
  std::printf("%d\n", taken);
  return 0;
}
