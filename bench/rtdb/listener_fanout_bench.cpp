// One writer and a room that 50 or 200 clients listen to (each its own app, sign-in and event
// stream, all on one loop as in the program): 1 000 or 10 000 chat messages, 64 of them at a time
// awaiting their acknowledgement.
//
// The cost of delivery is the wall time from the first write until every listener has seen every
// message and every write is acknowledged, less what the same writes take with nobody listening
// (to a room of their own, in the same run, on the same clients and connections), per delivery
// (messages × listeners). The goal is at most 1 µs, and flat: 10 000 messages may cost at most
// 1.2 times per delivery what 1 000 do, so that nothing grows with the room. The total per
// delivery (the writes included) and the loop's own busy time per delivery are shown beside it.
// Flatness is judged on the loop's busy time per delivery: that is the work that would grow
// with the room, while the wall figure, where deliveries hide behind the writes (a few
// listeners), is a small difference of two large times whose ratio is noise. The wall ratio is
// shown beside it.
//
// Rounds take turns: with and without listeners, 1 000 and 10 000 messages, the order reversed
// every other round. Figures are medians of the rounds; the flatness is the median of the
// rounds' own ratios. The machine may be shared: the spread is shown.
//
//   bench_rtdb [listeners messages rounds]   one measure alone, for profiling
#include <fmt/core.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/bench_clip.h"
#include "bench/support/rounds.h"
#include "devserver/dev_server.h"
#include "devserver/rtdb/tokens.h"
#include "engine/core/fake_event_loop.h"
#include "platform/firebase/auth/firebase_auth.h"
#include "platform/firebase/database/firebase_database.h"
#include "platform/heap/heap_tuning.h"

namespace {

using namespace platform::firebase;

constexpr double kGoalUs = 1.0;
constexpr double kFlatGoal = 1.2;
constexpr auto kPatience = std::chrono::seconds(600);
constexpr int kInFlight = 64;

double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct Round {
  double wall = 0;  // seconds from the first write to the last delivery (or acknowledgement)
  double loop = 0;  // seconds the loop's thread was busy meanwhile
};

class FanOut {
 public:
  explicit FanOut(int listeners) {
    server_.start();
    FirebaseApp::resetForTesting();
    writer_ = &signedIn("writer");
    for (int i = 0; i < listeners; ++i) listeners_.push_back(&signedIn("listener" + std::to_string(i)));
  }
  ~FanOut() {
    FirebaseApp::resetForTesting();
    loop_.runUntilIdle();
    server_.stop();
  }

  int listeners() const { return static_cast<int>(listeners_.size()); }

  // `messages` written to a fresh room, heard by every listener.
  Round heard(int messages) {
    const std::string room = freshRoom();
    std::vector<int> seen(listeners_.size(), 0);
    std::vector<engine::StreamSubscription> subs;
    for (std::size_t i = 0; i < listeners_.size(); ++i)
      subs.push_back(listeners_[i]->ref(room).onChildAdded().listen([&seen, i](const DatabaseEvent&) { ++seen[i]; }));
    // Every stream is open once a first message has reached it.
    wait(write(room, -1));
    runUntil([&] { return everyoneSaw(seen, 1); });
    const Round round = timed([&] { writeAll(room, messages, [&] { return everyoneSaw(seen, messages + 1); }); });
    subs.clear();
    loop_.runUntilIdle();
    return round;
  }

  // The same writes to a room nobody listens to.
  Round alone(int messages) {
    const std::string room = freshRoom();
    wait(write(room, -1));
    return timed([&] { writeAll(room, messages, [] { return true; }); });
  }

 private:
  FirebaseDatabase& signedIn(const std::string& uid) {
    auto* app = wait(FirebaseApp::initializeApp(uid, {.apiKey = "k", .appId = "1:1:web:1", .projectId = "p"}));
    auto& auth = FirebaseAuth::instanceFor(*app);
    auth.setServiceUrl(server_.rootUrl() + "identity/");
    static const auto identity =
        devserver::rtdb::IdentitySettings::load(devserver::DataStore(devserver::DevServerOptions::defaultDataDir()));
    wait(auth.signInWithCustomToken(devserver::rtdb::issueCustomToken(uid, identity)));
    return FirebaseDatabase::instanceFor(*app, server_.rootUrl() + "rtdb/");
  }

  std::string freshRoom() { return "data/CourseRoomChat/bench_" + std::to_string(rooms_++); }

  engine::Future<void> write(const std::string& room, int m) {
    return writer_->ref(room).push().set({{"userId", "writer"}, {"userComment", "m"}, {"postedAt", m}});
  }

  // The messages go out as a busy room's writer sends them: a few dozen awaiting their
  // acknowledgement at any time, the next sent as one is acknowledged. Ends when every write is
  // acknowledged and `heard` holds.
  void writeAll(const std::string& room, int messages, const std::function<bool()>& heard) {
    int sent = 0, acknowledged = 0;
    std::exception_ptr failure;
    std::function<void()> next = [&] {
      if (sent == messages) return;
      write(room, sent++).then([&] {
        ++acknowledged;
        next();
      }, [&](std::exception_ptr error) { failure = error; });
    };
    for (int i = 0; i < kInFlight; ++i) next();
    runUntil([&] { return failure || (acknowledged == messages && heard()); });
    if (failure) std::rethrow_exception(failure);
  }

  Round timed(const std::function<void()>& work) {
    const auto start = bench_support::Clock::now();
    const double busy = threadSeconds();
    work();
    return {bench_support::since(start), threadSeconds() - busy};
  }

  static bool everyoneSaw(const std::vector<int>& seen, int n) {
    return std::all_of(seen.begin(), seen.end(), [n](int count) { return count == n; });
  }

  void runUntil(const std::function<bool()>& done) {
    if (!loop_.runUntil(done, kPatience)) throw std::runtime_error("the round did not finish");
  }

  template <class T>
  T wait(engine::Future<T> future) {
    runUntil([&] { return future.isReady(); });
    return future.get();
  }

  engine::FakeEventLoop loop_;
  devserver::DevServer server_;
  FirebaseDatabase* writer_ = nullptr;
  std::vector<FirebaseDatabase*> listeners_;
  int rooms_ = 0;
};

// Per delivery, in µs, for one message count: the rounds' figures.
struct PerDelivery {
  std::vector<double> cost, total, alone, loop;

  void add(const Round& heard, const Round& alone, double deliveries) {
    cost.push_back((heard.wall - alone.wall) / deliveries * 1e6);
    total.push_back(heard.wall / deliveries * 1e6);
    this->alone.push_back(alone.wall / deliveries * 1e6);
    loop.push_back((heard.loop - alone.loop) / deliveries * 1e6);
  }
};

std::string spread(const std::vector<double>& samples) {
  const auto s = bench_support::spreadOf(samples);
  return fmt::format("{:.2f} µs ({:.2f} to {:.2f})", s.median, s.min, s.max);
}

std::string verdict(bool met) { return met ? "goal met" : "goal NOT met"; }

void measure(int listeners, int rounds) {
  constexpr int kFew = 1000, kMany = 10000;
  FanOut fanOut(listeners);
  fanOut.heard(100);  // warm: the server's threads, the connections, the allocator
  fanOut.alone(100);
  PerDelivery few, many;
  std::vector<double> flatness, wallFlatness;
  for (int r = 0; r < rounds; ++r) {
    auto pair = [&](int messages, PerDelivery& into) {
      Round heard, alone;
      if (r % 2 == 0) {
        heard = fanOut.heard(messages);
        alone = fanOut.alone(messages);
      } else {
        alone = fanOut.alone(messages);
        heard = fanOut.heard(messages);
      }
      into.add(heard, alone, double(messages) * listeners);
    };
    if (r % 2 == 0) {
      pair(kFew, few);
      pair(kMany, many);
    } else {
      pair(kMany, many);
      pair(kFew, few);
    }
    flatness.push_back(many.loop.back() / few.loop.back());
    wallFlatness.push_back(many.cost.back() / few.cost.back());
  }
  fmt::print("{} listeners, per delivery, median of {} rounds (least to most):\n", listeners, rounds);
  for (auto [messages, figures] : {std::pair{kFew, &few}, std::pair{kMany, &many}}) {
    const double cost = bench_support::spreadOf(figures->cost).median;
    fmt::print("  {:>6} messages: delivery {} against the goal of at most {:.1f} µs: {:.2f}× the goal, {}\n", messages,
               spread(figures->cost), kGoalUs, cost / kGoalUs, verdict(cost <= kGoalUs));
    fmt::print("                  total {}, the writes alone {}; the loop busy {}\n", spread(figures->total),
               spread(figures->alone), spread(figures->loop));
  }
  const double flat = bench_support::spreadOf(flatness).median;
  fmt::print("  flatness, the loop's work per delivery at 10 000 messages over 1 000: {:.2f}× (flat is at most {:.1f}×): {}; "
             "on the wall {:.2f}×\n",
             flat, kFlatGoal, verdict(flat <= kFlatGoal), bench_support::spreadOf(wallFlatness).median);
}

}  // namespace

int main(int argc, char** argv) {
  platform::tuneHeapForLargeReplies();  // as the program does
  try {
    if (argc == 4) {
      FanOut fanOut(std::atoi(argv[1]));
      const int messages = std::atoi(argv[2]);
      for (int r = 0; r < std::atoi(argv[3]); ++r) {
        const Round heard = fanOut.listeners() ? fanOut.heard(messages) : Round{};
        const Round alone = fanOut.alone(messages);
        fmt::print("heard {:.1f} ms (loop {:.1f} ms), alone {:.1f} ms (loop {:.1f} ms)\n", heard.wall * 1e3, heard.loop * 1e3,
                   alone.wall * 1e3, alone.loop * 1e3);
      }
      return 0;
    }
    fmt::print("Realtime database: chat messages delivered to a room's listeners\n");
    measure(50, 9);  // cheap rounds, and the noisiest figures: more of them
    measure(200, 3);
  } catch (const std::exception& e) {
    fmt::print(stderr, "bench_rtdb: {}\n", e.what());
    return 1;
  }
  return 0;
}
