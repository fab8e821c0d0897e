// An answer sheet of a gigabyte (a sparse file) uploaded the way the app uploads files, to a
// loopback bucket that keeps only the count of bytes: how long the UI loop was held at most
// (a task that posts itself again, timed from one run to the next), how much the process grew
// (its peak resident size) and how long the upload took. Goals: the loop held at most 50 ms in
// the median round (a loaded machine may take the loop's core away for a while in any one), the
// process grown by less than 64 MB.
#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "app/api/bucket_upload.h"
#include "bench/support/rounds.h"
#include "engine/core/fake_event_loop.h"
#include "tests/platform/http/sink_server.h"

namespace {

constexpr std::uint64_t kSize = 1ull << 30;
constexpr int kRounds = 5;
constexpr double kLoopGoalMs = 50;
constexpr long kGrowthGoalKb = 64 << 10;

using Clock = std::chrono::steady_clock;

long peakResidentKb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct Round {
  double seconds = 0;
  double longestHoldMs = 0;
  int reports = 0;
};

Round uploadOnce(engine::FakeEventLoop& loop, const std::filesystem::path& file) {
  testing_support::SinkServer bucket;
  Round round;
  const auto start = Clock::now();
  auto upload = app::uploadFileReporting(bucket.url("/bucket/put"), file, "http://bucket/sheet.pdf", "application/pdf", true,
                                         [&](platform::HttpProgress) { ++round.reports; });
  // Runs again as soon as the loop is free, until the upload has ended: the loop never idles.
  auto last = Clock::now();
  std::function<void()> tick = [&] {
    const auto now = Clock::now();
    round.longestHoldMs = std::max(round.longestHoldMs, std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
    if (!upload.isReady()) loop.post(tick);
  };
  loop.post(tick);
  if (!loop.runUntil([&] { return upload.isReady(); }, std::chrono::minutes(5))) throw std::runtime_error("the upload did not end");
  round.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  upload.get();
  const auto received = bucket.received();
  if (received.size() != 1 || received[0].bodyBytes != kSize) throw std::runtime_error("the bucket did not get the whole file");
  loop.runUntilIdle();
  return round;
}

}  // namespace

int main() {
  const auto file = std::filesystem::temp_directory_path() / ("bf-upload-bench-" + std::to_string(::getpid()) + ".pdf");
  std::ofstream(file, std::ios::binary) << "%PDF-1.4";
  std::filesystem::resize_file(file, kSize);
  engine::FakeEventLoop loop;
  const long before = peakResidentKb();
  std::vector<double> seconds, holds;
  for (int i = 0; i < kRounds; ++i) {
    const Round round = uploadOnce(loop, file);
    seconds.push_back(round.seconds);
    holds.push_back(round.longestHoldMs);
    fmt::print("  round {}: {:.2f} s, loop held at most {:.1f} ms, {} progress reports\n", i + 1, round.seconds, round.longestHoldMs,
               round.reports);
  }
  const long grownKb = peakResidentKb() - before;
  std::filesystem::remove(file);
  const double longest = bench_support::spreadOf(holds).median;
  fmt::print("upload of a 1 GB sparse file over loopback, {} rounds:\n  {}\n", kRounds, bench_support::describeMs("upload", seconds));
  fmt::print("  loop held at most {:.1f} ms in the median round (goal at most {:.0f} ms)\n", longest, kLoopGoalMs);
  fmt::print("  process grew by {:.1f} MB (goal under {} MB)\n", grownKb / 1024.0, kGrowthGoalKb >> 10);
  return longest <= kLoopGoalMs && grownKb < kGrowthGoalKb ? 0 : 1;
}
