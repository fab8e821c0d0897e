// The player against the ffmpeg program on a 30-second 1080p clip, both started the same way: a
// fresh process each, in turn, several rounds. Both decode picture and sound with the same
// decoder threads and convert every picture to RGBA on one thread (the player for its video
// view, which also copies it out; ffmpeg through its scaler), so the two do the same work.
//   decode      = the whole clip as fast as each can
//   first frame = until the first picture, the process's start included on both sides
#include <fmt/core.h>

#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_clip.h"
#include "bench/support/process_timer.h"
#include "bench/support/rounds.h"

namespace {

constexpr int kRounds = 5;

}  // namespace

int main() {
  using bench_support::describeMs;
  using bench_support::spreadOf;
  using bench_support::timeProcess;
  const std::string clip = bench_support::clip1080(BF_PLAYER_BENCH_DIR).string();
  const std::string threads = std::to_string(std::thread::hardware_concurrency());
  const std::string ours = BF_PLAYER_DECODE;
  auto ffmpeg = [&](std::vector<std::string> limit) {
    std::vector<std::string> argv{"ffmpeg", "-nostdin", "-v", "error", "-threads", threads, "-i", clip};
    argv.insert(argv.end(), limit.begin(), limit.end());
    for (const char* arg : {"-filter_threads", "1", "-pix_fmt", "rgba", "-f", "null", "-"}) argv.push_back(arg);
    return argv;
  };
  std::vector<double> ourDecode, theirDecode, ourFirst, theirFirst;
  timeProcess({ours, clip, "first", threads});  // warms the file cache for both
  for (int round = 0; round < kRounds; ++round) {
    ourDecode.push_back(timeProcess({ours, clip, "whole", threads}));
    theirDecode.push_back(timeProcess(ffmpeg({})));
    ourFirst.push_back(timeProcess({ours, clip, "first", threads}));
    theirFirst.push_back(timeProcess(ffmpeg({"-frames:v", "1"})));
  }
  fmt::print("player against ffmpeg, 30 s of 1080p, {} decoder threads, fresh processes:\n", threads);
  fmt::print("  {}\n  {}\n", describeMs("player decode", ourDecode), describeMs("ffmpeg decode", theirDecode));
  fmt::print("  {}\n  {}\n", describeMs("player first frame", ourFirst), describeMs("ffmpeg first frame", theirFirst));
  fmt::print("  decode time ratio player/ffmpeg {:.2f}; first frame ratio {:.2f}\n",
             spreadOf(ourDecode).median / spreadOf(theirDecode).median,
             spreadOf(ourFirst).median / spreadOf(theirFirst).median);
  return 0;
}
