#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "devserver/dev_server.h"
#include "devserver/rtdb/tokens.h"
#include "engine/core/fake_event_loop.h"
#include "platform/firebase/auth/firebase_auth.h"
#include "platform/firebase/database/firebase_database.h"

namespace {

using namespace platform::firebase;

template <class T>
T wait(engine::FakeEventLoop& loop, engine::Future<T> future) {
  loop.runUntil([&] { return future.isReady(); }, std::chrono::seconds(60));
  return future.get();
}

FirebaseDatabase& signedIn(engine::FakeEventLoop& loop, devserver::DevServer& server, const std::string& uid) {
  auto* app = wait(loop, FirebaseApp::initializeApp(uid, {.apiKey = "k", .appId = "1:1:web:1", .projectId = "p"}));
  auto& auth = FirebaseAuth::instanceFor(*app);
  auth.setServiceUrl(server.rootUrl() + "identity/");
  static const auto identity =
      devserver::rtdb::IdentitySettings::load(devserver::DataStore(devserver::DevServerOptions::defaultDataDir()));
  wait(loop, auth.signInWithCustomToken(devserver::rtdb::issueCustomToken(uid, identity)));
  return FirebaseDatabase::instanceFor(*app, server.rootUrl() + "rtdb/");
}

// One writer, 50 listening clients (each its own app, sign-in and event stream): the time from
// the first write until every listener has seen all 1 000 messages.
void BM_ListenerFanOut(benchmark::State& state) {
  constexpr int kListeners = 50;
  const int messages = static_cast<int>(state.range(0));
  engine::FakeEventLoop loop;
  devserver::DevServer server;
  server.start();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FirebaseApp::resetForTesting();
    const std::string room = "data/CourseRoomChat/bench_" + std::to_string(round++);
    auto& writer = signedIn(loop, server, "writer");
    std::vector<int> seen(kListeners, 0);
    std::vector<engine::StreamSubscription> subs;
    for (int i = 0; i < kListeners; ++i) {
      auto& db = signedIn(loop, server, "listener" + std::to_string(i));
      subs.push_back(db.ref(room).onChildAdded().listen([&seen, i](const DatabaseEvent&) { ++seen[i]; }));
    }
    // Every stream is open once a first message has reached it.
    wait(loop, writer.ref(room).push().set({{"userId", "writer"}, {"userComment", "hello"}}));
    loop.runUntil([&] { return std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }); }, std::chrono::seconds(60));
    state.ResumeTiming();
    std::vector<engine::Future<void>> writes;
    for (int m = 0; m < messages; ++m)
      writes.push_back(writer.ref(room).push().set({{"userId", "writer"}, {"userComment", "m"}, {"postedAt", m}}));
    const bool done = loop.runUntil(
        [&] { return std::all_of(seen.begin(), seen.end(), [&](int n) { return n == messages + 1; }); }, std::chrono::seconds(120));
    if (!done) {
      const auto failed = std::count_if(writes.begin(), writes.end(), [](const auto& w) { return w.hasError(); });
      std::string why = "not every listener saw every message (" + std::to_string(failed) + " writes failed";
      for (auto& w : writes)
        if (w.hasError()) {
          try {
            std::rethrow_exception(w.error());
          } catch (const std::exception& e) {
            why += std::string(", first: ") + e.what();
          }
          break;
        }
      why += ")";
      state.SkipWithError(why.c_str());
      for (auto& w : writes) w.ignore();
      break;  // timing calls are not allowed after an error
    }
    state.PauseTiming();
    for (auto& w : writes) w.ignore();
    subs.clear();
    state.ResumeTiming();
  }
  server.stop();
  state.counters["deliveries/s"] = benchmark::Counter(double(messages) * kListeners * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ListenerFanOut)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
