// Our decoding path against the ffmpeg command on the same 1080p clip, in one run:
//   fps ratio   = our frames per second / ffmpeg's (`ffmpeg -i clip -f null -`), target >= 0.9
//   first frame = our time to the first shown frame / `ffmpeg -i clip -frames:v 1 -f null -`,
//                 target <= 1.2
// Both sides open, probe and decode the whole item (sound included); the best of a few runs
// counts, so that a busy machine does not decide. ffmpeg's times include starting its process;
// the "net" ratios take off what `ffmpeg -version` costs, for a fairer view of the decoding.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "bench/support/bench_clip.h"
#include "engine/core/fake_event_loop.h"
#include "host/player/loop_poster.h"
#include "host/player/player.h"

namespace {

namespace fs = std::filesystem;
using host::player::ClockMode;
using host::player::PlaybackState;
using host::player::Player;
using host::player::PlayerOptions;
using bench_support::Clock;

constexpr int kRuns = 3;

using bench_support::since;

const fs::path& clip() { return bench_support::clip1080(BF_PLAYER_BENCH_DIR); }

double timeShell(const std::string& command) {
  const auto start = Clock::now();
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg failed");
  return since(start);
}

double timeCommand(const std::string& arguments) {
  return timeShell(fmt::format("ffmpeg -nostdin -v error -i '{}' {} -f null -", clip().string(), arguments));
}

class CountingSink final : public host::player::VideoSink {
 public:
  explicit CountingSink(Clock::time_point start) : start_(start) {}
  void present(const host::player::VideoFrame&) override {
    if (frames_++ == 0) firstFrame_ = since(start_);
  }
  int frames() const { return frames_; }
  std::optional<double> firstFrame() const { return frames_ > 0 ? std::optional(firstFrame_.load()) : std::nullopt; }

 private:
  Clock::time_point start_;
  std::atomic<int> frames_{0};
  std::atomic<double> firstFrame_{0};
};

struct OurRun {
  double seconds = 0;
  double firstFrame = 0;
  int frames = 0;
  double startup = 1e9;
};

// With `toTheEnd` the whole clip is decoded as fast as possible; otherwise the player opens it
// as the video view does and stops at the first picture.
OurRun playOnce(bool toTheEnd) {
  engine::FakeEventLoop loop;
  const auto start = Clock::now();
  auto sink = std::make_shared<CountingSink>(start);
  PlayerOptions options{.quickOpen = true};
  if (toTheEnd) options.clock = ClockMode::asFastAsPossible;
  OurRun run;
  {
    Player player(options, host::player::postTo(loop), {.video = sink});
    player.setResource({.name = "clip", .definitions = {{.url = clip().string(), .label = "Default"}}});
    const bool done = loop.runUntil(
        [&] {
          return toTheEnd ? player.state() == PlaybackState::finished || player.state() == PlaybackState::failed
                          : sink->frames() > 0;
        },
        std::chrono::seconds(120));
    if (!done || player.state() == PlaybackState::failed) throw std::runtime_error("the player did not play the clip");
  }
  run.seconds = since(start);
  run.firstFrame = sink->firstFrame().value_or(run.seconds);
  run.frames = sink->frames();
  return run;
}

void BM_PlayerAgainstFfmpeg(benchmark::State& state) {
  clip();
  double oursFps = 0, theirsFps = 0, oursFirst = 1e9, theirsFirst = 1e9;
  int frames = 0;
  double startup = 1e9;
  for (auto _ : state) {
    for (int i = 0; i < kRuns; ++i) {
      const OurRun whole = playOnce(true);
      frames = whole.frames;
      oursFps = std::max(oursFps, whole.frames / whole.seconds);
      theirsFps = std::max(theirsFps, whole.frames / timeCommand(""));
      oursFirst = std::min(oursFirst, playOnce(false).firstFrame);
      theirsFirst = std::min(theirsFirst, timeCommand("-frames:v 1"));
      startup = std::min(startup, timeShell("ffmpeg -nostdin -v error -version > /dev/null"));
    }
  }
  const double fpsRatio = oursFps / theirsFps;
  const double firstRatio = oursFirst / theirsFirst;
  state.counters["frames"] = frames;
  state.counters["our_fps"] = oursFps;
  state.counters["ffmpeg_fps"] = theirsFps;
  state.counters["fps_ratio"] = fpsRatio;
  state.counters["our_first_ms"] = oursFirst * 1000;
  state.counters["ffmpeg_first_ms"] = theirsFirst * 1000;
  state.counters["first_frame_ratio"] = firstRatio;
  state.counters["ffmpeg_startup_ms"] = startup * 1000;
  const double netFps = oursFps / (frames / std::max(frames / theirsFps - startup, 1e-3));
  const double netFirst = oursFirst / std::max(theirsFirst - startup, 1e-3);
  fmt::print("fps ratio {:.2f} (ours {:.0f} / ffmpeg {:.0f} frames/s; target >= 0.9) {}\n", fpsRatio, oursFps,
             theirsFps, fpsRatio >= 0.9 ? "ok" : "BELOW TARGET");
  fmt::print("first frame ratio {:.2f} (ours {:.1f} ms / ffmpeg {:.1f} ms; target <= 1.2) {}\n", firstRatio,
             oursFirst * 1000, theirsFirst * 1000, firstRatio <= 1.2 ? "ok" : "ABOVE TARGET");
  fmt::print("without ffmpeg's process start ({:.0f} ms): fps ratio {:.2f}, first frame ratio {:.2f}\n",
             startup * 1000, netFps, netFirst);
}
BENCHMARK(BM_PlayerAgainstFfmpeg)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
