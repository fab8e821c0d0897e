// The app's video controller path (controller → channels → the host's video plug-in → the player
// component, frames converted for the view) against the ffmpeg command on the same 1080p clip,
// with the same number of decoder threads, side by side in one run:
//   throughput   frames per second decoding the whole clip as fast as possible; ffmpeg converts
//                to RGBA too (`-pix_fmt rgba -f null -`), as the view needs;
//   first frame  from asking for the item to its first picture; ffmpeg: `-frames:v 1`, its
//                process start included;
//   memory       resident memory two players add while both play.
// Each measure runs several rounds; the median and the spread (min–max) are printed.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/bench_clip.h"
#include "engine/core/fake_event_loop.h"
#include "engine/media/video_player_controller.h"
#include "engine/media/media_channels.h"
#include "host/media/hosted_player.h"
#include "host/media/media_settings.h"
#include "host/media/player_plugins.h"

namespace {

namespace fs = std::filesystem;
using bench_support::Clock;
using engine::media::VideoPlayerController;

constexpr int kRounds = 5;
constexpr int kThreads = 2;
constexpr int kFrames = 125;  // 5 s at 25 frames per second

using bench_support::since;

const fs::path& clip() { return bench_support::clip1080(BF_MEDIA_BENCH_DIR); }

double ffmpegSeconds(const std::string& arguments) {
  const auto start = Clock::now();
  const std::string command =
      fmt::format("ffmpeg -nostdin -v error -threads {} -i '{}' {} -f null -", kThreads, clip().string(), arguments);
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg failed");
  return since(start);
}

long residentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

struct Spread {
  double median, low, high;
};
Spread spreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values.front(), values.back()};
}

// The window engine's side of the media plug-ins without a window: the host end of the channels
// with the video plug-in, the app end for the controllers, on a loop of their own.
class Rig {
 public:
  explicit Rig(host::player::ClockMode clock) {
    static int argc = 1;
    static char name[] = "media-bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("PULSE_SERVER", "unix:/nonexistent/brightfen-no-sound-server");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    auto& settings = host::media::mediaSettings();
    settings.player.clock = clock;
    settings.player.decoderThreads = kThreads;
    settings.player.quickOpen = true;
    // The plug-in as registerWith makes it, kept here to read its players' pictures.
    engine::BinaryMessenger& host = messengers_.host();
    plugin_ = std::make_shared<host::media::PlayerPlugin>(engine::media::kVideoPlayerChannel, host, [&host](std::int64_t id) {
      return std::make_shared<host::media::HostedPlayer>(id, engine::media::kVideoPlayerChannel, true, host);
    });
  }
  int framesReceived(const VideoPlayerController& controller) const {
    auto player = controller.playerId() ? plugin_->find(*controller.playerId()) : nullptr;
    return player ? player->framesReceived() : 0;
  }

  std::shared_ptr<VideoPlayerController> controller() {
    return VideoPlayerController::file(clip().string(), {.messenger = &messengers_.app()});
  }
  template <class F>
  void waitFor(F done) {
    if (!loop_.runUntil(done, std::chrono::seconds(120))) throw std::runtime_error("the player did not get there");
  }
  engine::FakeEventLoop loop_;
  engine::MessengerPair messengers_;
  std::shared_ptr<host::media::PlayerPlugin> plugin_;
};

// Opens the clip through the controller; returns the seconds to its first picture and, with
// `toTheEnd`, to the end of the clip decoded as fast as it goes.
std::pair<double, double> playOnce(bool toTheEnd) {
  Rig rig(toTheEnd ? host::player::ClockMode::asFastAsPossible : host::player::ClockMode::realTime);
  const auto start = Clock::now();
  auto controller = rig.controller();
  controller->initialize().ignore();
  rig.waitFor([&] { return rig.framesReceived(*controller) > 0 || controller->value().hasError(); });
  if (controller->value().hasError()) throw std::runtime_error(*controller->value().errorDescription);
  const double firstFrame = since(start);  // the first picture shows as the item opens, paused
  double whole = 0;
  if (toTheEnd) {
    controller->play().ignore();
    rig.waitFor([&] { return controller->value().isCompleted; });
    whole = since(start);
  }
  controller->dispose().ignore();
  rig.loop_.runUntil([] { return false; }, std::chrono::milliseconds(20));
  return {firstFrame, whole};
}

void BM_VideoControllerAgainstFfmpeg(benchmark::State& state) {
  clip();
  std::vector<double> oursFps, theirsFps, oursFirst, theirsFirst, startup;
  for (auto _ : state) {
    for (int i = 0; i < kRounds; ++i) {
      oursFps.push_back(kFrames / playOnce(true).second);
      theirsFps.push_back(kFrames / ffmpegSeconds("-pix_fmt rgba"));
      oursFirst.push_back(playOnce(false).first * 1000);
      theirsFirst.push_back(ffmpegSeconds("-frames:v 1") * 1000);
      const auto begun = Clock::now();
      if (std::system("ffmpeg -nostdin -v error -version > /dev/null") != 0) throw std::runtime_error("ffmpeg failed");
      startup.push_back(since(begun) * 1000);
    }
  }
  const Spread a = spreadOf(oursFps), b = spreadOf(theirsFps), c = spreadOf(oursFirst), d = spreadOf(theirsFirst);
  state.counters["our_fps"] = a.median;
  state.counters["ffmpeg_fps"] = b.median;
  state.counters["our_first_ms"] = c.median;
  state.counters["ffmpeg_first_ms"] = d.median;
  fmt::print("{} decoder threads, {} rounds, median [min–max]\n", kThreads, kRounds);
  fmt::print("  throughput   controller {:.0f} [{:.0f}–{:.0f}] frames/s   ffmpeg {:.0f} [{:.0f}–{:.0f}]   ratio {:.2f}\n",
             a.median, a.low, a.high, b.median, b.low, b.high, a.median / b.median);
  const Spread e = spreadOf(startup);
  fmt::print("  first frame  controller {:.1f} [{:.1f}–{:.1f}] ms   ffmpeg {:.1f} [{:.1f}–{:.1f}]   ratio {:.2f}\n", c.median,
             c.low, c.high, d.median, d.low, d.high, c.median / d.median);
  fmt::print("               ffmpeg's process start alone {:.1f} [{:.1f}–{:.1f}] ms; ratio without it {:.2f}\n", e.median,
             e.low, e.high, c.median / std::max(d.median - e.median, 1e-3));
}
BENCHMARK(BM_VideoControllerAgainstFfmpeg)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TwoPlayersMemory(benchmark::State& state) {
  clip();
  std::vector<double> added;
  for (auto _ : state) {
    for (int i = 0; i < kRounds; ++i) {
      Rig rig(host::player::ClockMode::realTime);
      const long before = residentKb();
      auto first = rig.controller();
      auto second = rig.controller();
      first->initialize().ignore();
      second->initialize().ignore();
      rig.waitFor([&] { return first->value().isInitialized && second->value().isInitialized; });
      first->play().ignore();
      second->play().ignore();
      long peak = 0;
      rig.waitFor([&] {
        peak = std::max(peak, residentKb());
        return first->value().position >= std::chrono::seconds(2) && second->value().position >= std::chrono::seconds(2);
      });
      added.push_back(static_cast<double>(peak - before) / 1024);
      first->dispose().ignore();
      second->dispose().ignore();
      rig.loop_.runUntil([] { return false; }, std::chrono::milliseconds(20));
    }
  }
  const Spread s = spreadOf(added);
  state.counters["two_players_mb"] = s.median;
  fmt::print("  memory       two 1080p players playing add {:.1f} [{:.1f}–{:.1f}] MB\n", s.median, s.low, s.high);
}
BENCHMARK(BM_TwoPlayersMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
