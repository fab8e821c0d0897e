// The player against the ffmpeg program on a 30-second 1080p clip, both started the same way: a
// fresh process each, in turns, several rounds, each round with the other side first. Both decode
// picture and sound with the same decoder threads and convert every picture to RGBA on one thread
// (the player for its video views, through the views' own sink; ffmpeg through its scaler), so the
// two do the same work. Medians; the ratio is also given by which side went first.
//   decode       = the whole clip as fast as each can
//   first frame  = until the first picture, the process's start included on both sides
//   peak memory  = the most resident memory of a decode run
#include <fmt/core.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_clip.h"
#include "bench/support/process_timer.h"
#include "bench/support/rounds.h"

namespace {

using bench_support::spreadOf;

constexpr int kRounds = 8;

// One measure's samples, each round's pair with the side that went first.
struct Paired {
  std::vector<double> ours, theirs;
  std::vector<bool> oursFirst;

  void add(double our, double their, bool first) {
    ours.push_back(our);
    theirs.push_back(their);
    oursFirst.push_back(first);
  }
  double ratio(std::optional<bool> first = std::nullopt) const {
    std::vector<double> a, b;
    for (std::size_t i = 0; i < ours.size(); ++i) {
      if (first && oursFirst[i] != *first) continue;
      a.push_back(ours[i]);
      b.push_back(theirs[i]);
    }
    return spreadOf(a).median / spreadOf(b).median;
  }
};

void printMs(const char* name, const Paired& m, const char* goal) {
  using bench_support::describeMs;
  fmt::print("  {}\n    {}\n    {}\n", name, describeMs("player", m.ours), describeMs("ffmpeg", m.theirs));
  fmt::print("    ratio player/ffmpeg {:.2f} (player first {:.2f}, ffmpeg first {:.2f}); {}\n", m.ratio(), m.ratio(true),
             m.ratio(false), goal);
}

void printMb(const char* name, const Paired& m, const char* goal) {
  const auto describe = [](const char* side, const std::vector<double>& mb) {
    const bench_support::Spread s = spreadOf(mb);
    return fmt::format("{}: median {:.0f} MB ({:.0f} to {:.0f}, {} rounds)", side, s.median, s.min, s.max, mb.size());
  };
  fmt::print("  {}\n    {}\n    {}\n    ratio player/ffmpeg {:.2f}; {}\n", name, describe("player", m.ours),
             describe("ffmpeg", m.theirs), m.ratio(), goal);
}

}  // namespace

int main() {
  using bench_support::ProcessRun;
  using bench_support::runProcess;
  const std::string clip = bench_support::clip1080(BF_PLAYER_BENCH_DIR).string();
  const std::string threads = std::to_string(std::thread::hardware_concurrency());
  const std::string ours = BF_PLAYER_DECODE;
  auto ffmpeg = [&](std::vector<std::string> limit) {
    std::vector<std::string> argv{"ffmpeg", "-nostdin", "-v", "error", "-threads", threads, "-i", clip};
    argv.insert(argv.end(), limit.begin(), limit.end());
    for (const char* arg : {"-filter_threads", "1", "-pix_fmt", "rgba", "-f", "null", "-"}) argv.push_back(arg);
    return argv;
  };
  // Both sides of one measure, in the round's order.
  auto pair = [](bool oursFirst, const std::vector<std::string>& our, const std::vector<std::string>& their) {
    ProcessRun a, b;
    if (oursFirst) {
      a = runProcess(our);
      b = runProcess(their);
    } else {
      b = runProcess(their);
      a = runProcess(our);
    }
    return std::make_pair(a, b);
  };
  Paired decode, first, memory;
  runProcess({ours, clip, "first", threads});  // warms the file cache for both
  for (int round = 0; round < kRounds; ++round) {
    const bool oursFirst = round % 2 == 0;
    const auto [ourWhole, theirWhole] = pair(oursFirst, {ours, clip, "whole", threads}, ffmpeg({}));
    decode.add(ourWhole.seconds, theirWhole.seconds, oursFirst);
    memory.add(ourWhole.peakMb, theirWhole.peakMb, oursFirst);
    const auto [ourFirst, theirFirst] = pair(oursFirst, {ours, clip, "first", threads}, ffmpeg({"-frames:v", "1"}));
    first.add(ourFirst.seconds, theirFirst.seconds, oursFirst);
  }
  fmt::print("player against ffmpeg, 30 s of 1080p to RGBA, {} decoder threads, fresh processes:\n", threads);
  printMs("decode", decode, "goal at most 1.10");
  printMs("first frame", first, "no goal yet");
  printMb("peak memory of a decode", memory, "no goal yet");
  return 0;
}
