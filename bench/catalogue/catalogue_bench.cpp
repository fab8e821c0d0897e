// A 15 MB course catalogue, side by side: a raw parse of the bytes on a pool thread against the
// app's path from the same bytes to courses in the UI loop's hands, as the HTTP client and every
// course-list endpoint run it (the parse on the transfer's worker, then courseListFromReply),
// timed and then weighed (the heap's peak above the bytes received), and then the store's write
// of the list. A 1 ms tick on the UI loop measures its longest stall over the app's rounds. Last,
// the UI thread's time to replace the screen's list: a plain list freed in place against the
// catalogue blocs' list, freed on a worker.
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <iostream>
#include <utility>

#include "app/api/course_list_reply.h"
#include "app/models/catalogue/all_course_data.h"
#include "app/storage/local_repo.h"
#include "bench/catalogue/catalogue_text.h"
#include "bench/catalogue/heap_peak.h"
#include "bench/support/bench_clip.h"
#include "bench/support/rounds.h"
#include "engine/core/future.h"
#include "engine/core/large_list.h"
#include "engine/core/real_event_loop.h"
#include "engine/core/timer.h"
#include "engine/core/worker_pool.h"
#include "platform/heap/heap_tuning.h"
#include "platform/text/json_depth.h"

namespace {

using bench_support::Clock;
using bench_support::since;
using Json = nlohmann::ordered_json;

constexpr int kRounds = 11;
constexpr double kTimeGoal = 1.3, kMemoryGoal = 1.3, kStallGoalMs = 16;
constexpr auto kTick = std::chrono::milliseconds(1);

// The longest time between two ticks of the UI loop while `watching` is on.
struct StallWatch {
  bool watching = false;
  Clock::time_point last = Clock::now();
  double longest = 0;

  void start() {
    watching = true;
    last = Clock::now();
  }

  // The longest stall since `start`; watching stops.
  double take() {
    tick();
    watching = false;
    return std::exchange(longest, 0);
  }

  void tick() {
    const auto now = Clock::now();
    if (watching) longest = std::max(longest, std::chrono::duration<double>(now - last).count());
    last = now;
  }
};

// What the HTTP client does with a JSON reply on its transfer thread (the value made mutable, so
// that its last holder may take it over).
platform::HttpResponse clientReply(std::string body) {
  platform::HttpResponse reply;
  reply.status = 200;
  reply.headers = {{"Content-Type", "application/json"}};
  reply.body = std::move(body);
  if (platform::jsonNestsWithin(reply.body)) {
    auto parsed = Json::parse(reply.body, nullptr, false);
    if (!parsed.is_discarded()) reply.json = std::make_shared<Json>(std::move(parsed));
  }
  return reply;
}

struct Results {
  std::vector<double> raw, app, store, replacePlain, replaceLarge;
  double buildStall = 0, storeStall = 0;
  std::size_t courses = 0;
  std::size_t rawHeap = 0, appHeap = 0;
};

// The app's path from the bytes received to the courses the bloc's state holds.
engine::Future<engine::LargeList<app::models::AllCourseData>> appCourses(std::string body) {
  auto parse = [body = std::move(body)]() mutable { return clientReply(std::move(body)); };
  auto reply = co_await engine::runOnWorker(std::move(parse));
  auto built = co_await app::courseListFromReply(std::move(reply));
  co_return engine::LargeList<app::models::AllCourseData>(std::move(built));
}

// The heap's peak above the received bytes: a raw parse tree, then the app's path to courses.
engine::Future<void> weigh(const std::string& text, Results& results) {
  {
    catalogue_bench::startHeapCount();
    auto value = Json::parse(text);
    results.rawHeap = catalogue_bench::stopHeapCount();
  }
  std::string body = text;
  catalogue_bench::startHeapCount();
  auto courses = co_await appCourses(std::move(body));
  results.appHeap = catalogue_bench::stopHeapCount();
}

engine::Future<void> run(const std::string& text, Results& results, StallWatch& watch, engine::RealEventLoop& loop) {
  // The screen's list, replaced each round: as a plain list and as the catalogue blocs hold it.
  std::vector<app::models::AllCourseData> plain;
  engine::LargeList<app::models::AllCourseData> large;
  // First, while no earlier list can still be freeing on a worker and so hide the peak.
  co_await weigh(text, results);
  for (int round = 0; round < kRounds; ++round) {
    {
      // On a pool thread, as the app's parse is: this machine's CPUs differ in speed for the work.
      auto start = Clock::now();
      auto value = co_await engine::runOnWorker([&text] { return Json::parse(text); });
      results.raw.push_back(since(start));  // the tree in the loop's hands, as the courses are on the other side
    }
    std::string body = text;  // the bytes as received, before the clock starts
    watch.start();
    auto start = Clock::now();
    auto courses = co_await appCourses(std::move(body));
    results.app.push_back(since(start));
    results.courses = courses.size();
    results.buildStall = std::max(results.buildStall, watch.take());
    std::vector<app::models::AllCourseData> other = courses;  // a plain list of the same records, made off the clock
    // As the catalogue screen stores the list its state shows.
    watch.start();
    start = Clock::now();
    co_await app::storage::LocalRepo().setAllCourses(courses);
    results.store.push_back(since(start));
    results.storeStall = std::max(results.storeStall, watch.take());
    // From the second round on, each replaces the list of the round before.
    start = Clock::now();
    plain = std::move(other);
    if (round > 0) results.replacePlain.push_back(since(start));
    start = Clock::now();
    large = std::move(courses);
    if (round > 0) results.replaceLarge.push_back(since(start));
    // A few ticks after the round, so the release of the last list is watched too.
    engine::Completer<void> settled;
    auto pause = engine::Timer::oneShot(std::chrono::milliseconds(30), [settled] { settled.complete(); });
    co_await settled.future();
  }
  loop.quit();
}

}  // namespace

int main() {
  platform::tuneHeapForLargeReplies();  // as the program does
  const auto dir = std::filesystem::temp_directory_path() / ("bf-catalogue-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
  Results results;
  std::size_t courses = 0;
  const std::string text = catalogue_bench::catalogueText(15u << 20, courses);

  engine::RealEventLoop loop;
  StallWatch watch;
  auto ticks = engine::Timer::periodic(kTick, [&](engine::Timer&) { watch.tick(); });
  run(text, results, watch, loop).detach();
  loop.run();
  ticks.cancel();
  app::storage::LocalRepo::closeSharedStore();
  std::filesystem::remove_all(dir);

  using bench_support::describeMs;
  using bench_support::spreadOf;
  std::cout << "catalogue of " << text.size() / (1 << 20) << " MiB, " << results.courses << " courses\n"
            << describeMs("  raw JSON parse", results.raw) << "\n"
            << describeMs("  app: parse plus courses", results.app) << "\n"
            << describeMs("  app: store the list", results.store) << "\n";
  const double timeRatio = bench_support::pairedRatios(results.app, results.raw).median;
  const double heapRatio = static_cast<double>(results.appHeap) / static_cast<double>(results.rawHeap);
  std::printf("  time app/raw %.2f, the median of each round's own (of the medians %.2f), goal <= %.1f; "
              "heap's peak: raw tree %.1f MiB, app %.1f MiB, ratio %.2f (goal <= %.1f)\n",
              timeRatio, spreadOf(results.app).median / spreadOf(results.raw).median, kTimeGoal, results.rawHeap / 1048576.0, results.appHeap / 1048576.0, heapRatio, kMemoryGoal);
  std::printf("  longest UI-thread stall (ticks every %lld ms): %.1f ms while the courses are made (goal <= %.0f ms), "
              "%.1f ms while they are stored\n",
              static_cast<long long>(kTick.count()), results.buildStall * 1e3, kStallGoalMs, results.storeStall * 1e3);
  std::cout << describeMs("  replacing the screen's list, the old one freed on the UI thread", results.replacePlain) << "\n"
            << describeMs("  replacing the screen's list, the old one freed on a worker", results.replaceLarge) << "\n";
  return 0;
}
