#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "tests/platform/firebase/database/database_fixture.h"
#include "tests/platform/http/hostile_server.h"
#include "tests/platform/http/raw_http_server.h"

namespace platform::firebase::testing {
namespace {

using ListenerTest = DatabaseFixture;

TEST_F(ListenerTest, SeesChangesWrittenByAnotherClientAndResumesAfterARestart) {
  auto& writer = signedIn("u1");
  auto& reader = signedIn("u2");
  std::vector<Json> values;
  std::vector<std::exception_ptr> errors;
  auto sub = reader.ref("helpChats/u1/unread").onValue().listen([&](const DatabaseEvent& e) { values.push_back(e.snapshot.value()); },
                                                                [&](std::exception_ptr e) { errors.push_back(e); });
  ASSERT_TRUE(loop.runUntil([&] { return values.size() == 1; }));
  EXPECT_TRUE(values[0].is_null());

  wait(writer.ref("helpChats/u1/unread").update(Json{{"admin", ServerValue::increment(std::int64_t{1})}, {"user", 0}}));
  ASSERT_TRUE(loop.runUntil([&] { return values.size() == 2; }));
  EXPECT_EQ(values[1], Json({{"admin", 1}, {"user", 0}}));

  // The same port, a new server (its tree starts empty): the listener reconnects after its
  // back-off, reports the new state and then the next write.
  const int port = server->port();
  server->stop();
  server = std::make_unique<devserver::DevServer>(devserver::DevServerOptions{.port = port});
  server->start();
  loop.advance(ListenChannel::kLongestRetry);
  ASSERT_TRUE(loop.runUntil([&] { return values.size() == 3; }));
  EXPECT_TRUE(values[2].is_null());
  // The ID tokens stay valid: the new server shares the identity secret.
  wait(writer.ref("helpChats/u1/unread/admin").set(7));
  ASSERT_TRUE(loop.runUntil([&] { return values.size() == 4; }));
  EXPECT_EQ(values[3], Json({{"admin", 7}}));
  EXPECT_TRUE(errors.empty());
}

// A chat opened and closed again and again: each closing frees its listeners and what they heard.
TEST_F(ListenerTest, AListenerThatIsCancelledIsFreedWithWhatItHeard) {
  auto& writer = signedIn("u1");
  auto& reader = signedIn("u2");
  wait(writer.ref("rooms/r1/messages/m1").set(Json{{"text", std::string(4096, 'x')}}));
  for (int round = 0; round < 50; ++round) {
    int heard = 0;
    auto added = reader.ref("rooms/r1/messages").onChildAdded().listen([&](const DatabaseEvent&) { ++heard; });
    auto value = reader.ref("rooms/r1/messages").onValue().listen([&](const DatabaseEvent&) { ++heard; });
    ASSERT_TRUE(loop.runUntil([&] { return heard == 2; }));
    EXPECT_EQ(liveChannelsOf(&reader), 2u);
    added.cancel();
    value.cancel();
    loop.runUntilIdle();
    ASSERT_EQ(liveChannelsOf(&reader), 0u) << "round " << round;
  }
}

// A listener waiting to reconnect when its app is deleted (a test's teardown, a signed-out
// edition) stops for good instead of reaching for the database that went.
TEST_F(ListenerTest, AListenerWaitingToRetryStopsWhenItsAppGoes) {
  auto& reader = signedIn("u2");
  std::vector<Json> values;
  auto sub = reader.ref("helpChats/u2/chats").onValue().listen([&](const DatabaseEvent& e) { values.push_back(e.snapshot.value()); });
  ASSERT_TRUE(loop.runUntil([&] { return values.size() == 1; }));
  server->stop();
  FirebaseApp::resetForTesting();
  for (int round = 0; round < 4; ++round) loop.advance(ListenChannel::kLongestRetry);
  loop.runUntilIdle();
  EXPECT_EQ(values.size(), 1u);
}

// A hostile stream's events nest thousands deep, in the value or in the path of a patch: the
// listener fails with a clear error instead of recursing off the stack.
TEST_F(ListenerTest, RefusesEventsNestedTooDeep) {
  std::string deepValue = std::string(10000, '[') + std::string(10000, ']');
  std::string deepPath;
  for (int i = 0; i < 10000; ++i) deepPath += "/a";
  for (const std::string& event : {"event: put\ndata: {\"path\":\"/\",\"data\":" + deepValue + "}\n\n",
                                   "event: patch\ndata: {\"path\":\"/\",\"data\":{\"" + deepPath + "\":1}}\n\n"}) {
    SCOPED_TRACE(event.substr(0, 40));
    testing_support::RawHttpServer hostile("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n\r\n" + event);
    auto& db = FirebaseDatabase::instanceFor(signedIn("u1").app(), hostile.url("/"));
    std::vector<std::string> errors;
    int values = 0;
    auto sub = db.ref("deep").onValue().listen([&](const DatabaseEvent&) { ++values; }, [&](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const DatabaseException& error) {
        errors.push_back(error.code());
      }
    });
    ASSERT_TRUE(loop.runUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(errors, std::vector<std::string>{"invalid-data"});
    EXPECT_EQ(values, 0);
  }
}

TEST_F(ListenerTest, ChildEventsFollowAddsChangesAndRemovals) {
  auto& db = signedIn("u1");
  auto chats = db.ref("helpChats/u1/chats");
  auto first = chats.push();
  wait(first.set(Json{{"postedAt", 1}}));
  std::vector<std::string> added, changed, removed;
  auto keyInto = [](std::vector<std::string>& list) {
    return [&list](const DatabaseEvent& e) { list.push_back(e.snapshot.key().value()); };
  };
  auto addedSub = chats.onChildAdded().listen(keyInto(added));
  auto changedSub = chats.onChildChanged().listen(keyInto(changed));
  auto removedSub = chats.onChildRemoved().listen(keyInto(removed));
  ASSERT_TRUE(loop.runUntil([&] { return added.size() == 1; }));
  EXPECT_EQ(added[0], first.key().value());

  // A stream reports nothing until it is open; write until each one has heard something.
  auto untilHeard = [&](const std::function<void(int)>& write, const std::vector<std::string>& heard) {
    for (int i = 0; i < 100 && heard.empty(); ++i) {
      write(i);
      loop.runUntil([&] { return !heard.empty(); }, std::chrono::milliseconds(50));
    }
    return !heard.empty();
  };
  ASSERT_TRUE(untilHeard([&](int i) { wait(first.child("userComment").set("edit " + std::to_string(i))); }, changed));
  EXPECT_EQ(changed[0], first.key().value());
  std::vector<std::string> pushed;
  ASSERT_TRUE(untilHeard(
      [&](int) {
        auto extra = chats.push();
        pushed.push_back(extra.key().value());
        wait(extra.set(Json{{"postedAt", 2}}));
        wait(extra.remove());
      },
      removed));
  EXPECT_EQ(removed[0], pushed.back());
  // Each stream has its own connection: the adds may still be on their way.
  ASSERT_TRUE(loop.runUntil([&] { return added.size() >= 1 + pushed.size(); }));
  EXPECT_EQ(std::vector<std::string>(added.begin() + 1, added.end()), pushed) << "every push was seen added";
  EXPECT_EQ(std::set<std::string>(changed.begin(), changed.end()).size(), 1u) << "only the edited child changed";
}

TEST_F(ListenerTest, QueryListenerFollowsItsWindow) {
  auto& db = signedIn("u1");
  auto chats = db.ref("helpChats/u1/chats");
  for (int i = 1; i <= 3; ++i) wait(chats.push().set(Json{{"postedAt", i}}));
  std::vector<std::vector<int>> windows;
  auto sub = chats.orderByChild("postedAt").limitToLast(2).onValue().listen([&](const DatabaseEvent& e) {
    std::vector<int> w;
    for (const auto& c : e.snapshot.children()) w.push_back(c.value()["postedAt"].get<int>());
    windows.push_back(w);
  });
  ASSERT_TRUE(loop.runUntil([&] { return windows.size() == 1; }));
  wait(chats.push().set(Json{{"postedAt", 4}}));
  ASSERT_TRUE(loop.runUntil([&] { return windows.size() == 2; }));
  EXPECT_EQ(windows[0], (std::vector<int>{2, 3}));
  EXPECT_EQ(windows[1], (std::vector<int>{3, 4}));
}

// Listeners of one room, in three apps and twice in one of them, each hear every message of a
// burst whole and in the order the service took them; one that cancels stops hearing while the
// others go on.
TEST_F(ListenerTest, ListenersOfOnePlaceEachHearEveryMessageOfABurst) {
  auto& writer = signedIn("writer");
  auto& u1 = signedIn("u1");
  auto& u2 = signedIn("u2");
  auto& u3 = signedIn("u3");
  const std::string room = "data/CourseRoomChat/burst";
  auto message = [](int m) { return Json{{"postedAt", m}, {"userComment", "m" + std::to_string(m)}, {"userId", "writer"}}; };
  std::vector<FirebaseDatabase*> listeners{&u1, &u2, &u2, &u3};
  std::vector<std::vector<std::pair<std::string, Json>>> heard(listeners.size());
  std::vector<engine::StreamSubscription> subs;
  for (std::size_t i = 0; i < listeners.size(); ++i)
    subs.push_back(listeners[i]->ref(room).onChildAdded().listen(
        [&heard, i](const DatabaseEvent& e) { heard[i].emplace_back(e.snapshot.key().value(), e.snapshot.value()); }));
  auto allHeard = [&](std::size_t n, std::set<std::size_t> skip = {}) {
    for (std::size_t i = 0; i < heard.size(); ++i)
      if (!skip.count(i) && heard[i].size() < n) return false;
    return true;
  };
  // A stream hears nothing before it is open: a first message reaches each once it is.
  std::map<std::string, Json> written;
  auto first = writer.ref(room).push();
  written[first.key().value()] = message(0);
  wait(first.set(message(0)));
  ASSERT_TRUE(loop.runUntil([&] { return allHeard(1); }));

  constexpr int kBurst = 40;
  std::vector<engine::Future<void>> writes;
  for (int m = 1; m <= kBurst; ++m) {
    auto ref = writer.ref(room).push();
    written[ref.key().value()] = message(m);
    writes.push_back(ref.set(message(m)));
  }
  ASSERT_TRUE(loop.runUntil([&] { return allHeard(kBurst + 1); }));
  for (auto& w : writes) wait(std::move(w));
  for (std::size_t i = 0; i < heard.size(); ++i) {
    SCOPED_TRACE("listener " + std::to_string(i));
    ASSERT_EQ(heard[i].size(), std::size_t{kBurst + 1});
    EXPECT_EQ(heard[i], heard[0]) << "every listener in the service's order";
    EXPECT_EQ((std::map<std::string, Json>(heard[i].begin(), heard[i].end())), written) << "every message once and whole";
  }

  subs[1].cancel();
  for (int m = kBurst + 1; m <= kBurst + 5; ++m) wait(writer.ref(room).push().set(message(m)));
  ASSERT_TRUE(loop.runUntil([&] { return allHeard(kBurst + 6, {1}); }));
  loop.runUntilIdle();
  EXPECT_EQ(heard[1].size(), std::size_t{kBurst + 1}) << "nothing after cancelling";
  EXPECT_EQ(heard[2].size(), std::size_t{kBurst + 6}) << "the same place in the same app goes on";
}

// A write acknowledged while a listener still has a long backlog to hear completes a few turns
// of the loop later, not after the whole backlog: the loop hands events out in shares and takes
// other work between them. The order is seen on the loop itself: the reply is let reach the loop
// while the backlog's first event is being heard, and the write's completion counts what was
// heard by then.
TEST_F(ListenerTest, AWriteIsAcknowledgedWhileABacklogIsStillBeingHeard) {
  auto& institute = admin();
  auto& student = signedIn("u1");
  const std::string room = "data/CourseRoomChat/backlog";
  constexpr std::size_t kBacklog = 2000;
  Json messages = Json::object();
  for (std::size_t m = 0; m < kBacklog; ++m) {
    std::string key = std::to_string(100000 + m);
    key[0] = 'm';
    messages[key] = Json{{"postedAt", m}, {"userId", "-1"}, {"userComment", "m" + std::to_string(m)}};
  }
  wait(institute.ref(room).set(messages));

  // What other threads post to the loop (replies, stream reads), counted as it arrives.
  struct Arrivals {
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
  };
  auto arrivals = std::make_shared<Arrivals>();
  const auto loopThread = std::this_thread::get_id();
  loop.inbox()->setWakeHook([arrivals, loopThread] {
    if (std::this_thread::get_id() == loopThread) return;
    std::lock_guard lock(arrivals->mutex);
    ++arrivals->count;
    arrivals->changed.notify_all();
  });

  std::vector<std::pair<std::string, Json>> heard;
  std::optional<std::size_t> heardWhenAcknowledged;
  bool replyArrived = false;
  auto sub = student.ref(room).onChildAdded().listen([&](const DatabaseEvent& e) {
    heard.emplace_back(e.snapshot.key().value(), e.snapshot.value());
    if (heard.size() != 1) return;
    // The whole backlog came in one event and waits on the loop. The write goes out now (its
    // token is at hand, so nothing waits for the loop), and its reply reaches the loop's queue
    // before this delivery returns: the listener's stream is quiet, so the next arrival is it.
    std::unique_lock lock(arrivals->mutex);
    const int before = arrivals->count;
    lock.unlock();
    student.ref("helpChats/u1/unread/user").set(0).then([&] { heardWhenAcknowledged = heard.size(); });
    lock.lock();
    replyArrived = arrivals->changed.wait_for(lock, std::chrono::seconds(20), [&] { return arrivals->count > before; });
  });
  ASSERT_TRUE(loop.runUntil([&] { return heard.size() == kBacklog && heardWhenAcknowledged; }));
  loop.inbox()->setWakeHook({});
  ASSERT_TRUE(replyArrived);
  EXPECT_LT(*heardWhenAcknowledged, kBacklog / 4) << "the acknowledgement waited for the backlog: " << *heardWhenAcknowledged;
  EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end(), [](const auto& a, const auto& b) { return a.first < b.first; }))
      << "in key order";
  const std::map<std::string, Json> byKey(heard.begin(), heard.end());
  EXPECT_EQ(byKey.size(), kBacklog) << "every message once";
  EXPECT_TRUE(nlohmann::json(Json(byKey)) == nlohmann::json(messages)) << "every message whole";
}

// A stream the server revokes signs in again with a fresh token and resumes; another stream of
// the same app goes on undisturbed.
TEST_F(ListenerTest, ARevokedStreamSignsInAgainWhileAnotherGoesOn) {
  std::atomic<int> revokedConnections{0};
  std::atomic<bool> later{false};
  testing_support::HostileServer hostile([&](testing_support::HostileServer::Connection& c, const std::string& request) {
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n\r\n";
    auto put = [](const std::string& data) { return "event: put\ndata: {\"path\":\"/\",\"data\":" + data + "}\n\n"; };
    if (request.rfind("GET /revoked.json", 0) == 0) {
      if (++revokedConnections == 1) {
        c.send(head + put("1") + "event: auth_revoked\ndata: \"credential is no longer valid\"\n\n");
        return;
      }
      if (!c.send(head + put("2"))) return;
    } else {
      if (!c.send(head + put("\"a\""))) return;
      while (!later)
        if (!c.pause(std::chrono::milliseconds(5))) return;
      if (!c.send(put("\"b\""))) return;
    }
    c.pause(std::chrono::seconds(30));
  });
  auto& db = FirebaseDatabase::instanceFor(signedIn("u1").app(), hostile.url("/"));
  std::map<std::string, std::vector<Json>> values;
  std::vector<engine::StreamSubscription> subs;
  for (const std::string path : {"revoked", "steady"})
    subs.push_back(db.ref(path).onValue().listen([&values, path](const DatabaseEvent& e) { values[path].push_back(e.snapshot.value()); }));
  ASSERT_TRUE(loop.runUntil([&] { return values["revoked"].size() == 2 && values["steady"].size() == 1; }));
  EXPECT_EQ(values["revoked"], (std::vector<Json>{1, 2}));
  EXPECT_EQ(revokedConnections, 2);
  later = true;
  ASSERT_TRUE(loop.runUntil([&] { return values["steady"].size() == 2; }));
  EXPECT_EQ(values["steady"], (std::vector<Json>{"a", "b"}));
  int signedRequests = 0;
  for (const auto& request : hostile.requests()) signedRequests += request.find("auth=") != std::string::npos;
  EXPECT_EQ(signedRequests, 3) << "each stream opened with a token";
}

TEST_F(ListenerTest, AReadRefusedByTheRulesEndsTheStreamWithAnError) {
  FirebaseOptions options{.apiKey = "k", .appId = "1:1:web:1", .projectId = "p"};
  auto* app = wait(FirebaseApp::initializeApp("nobody", options));
  auto& db = FirebaseDatabase::instanceFor(*app, server->rootUrl() + "rtdb/");
  std::string code;
  auto sub = db.ref("helpChats/42").onValue().listen([](const DatabaseEvent&) {}, [&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const DatabaseException& d) {
      code = d.code();
    }
  });
  ASSERT_TRUE(loop.runUntil([&] { return !code.empty(); }));
  EXPECT_EQ(code, "permission-denied");
}

// The sample media's "{root}..." addresses reach a listener naming the server it reached: every
// text that starts with the mark, several in one event and side by side, and no other text.
TEST_F(ListenerTest, SampleAddressesNameTheServerTheListenerReached) {
  auto& db = admin();
  std::vector<Json> values;
  auto sub = db.ref("data/CourseRoomChat/marks").onValue().listen([&](const DatabaseEvent& e) { values.push_back(e.snapshot.value()); });
  ASSERT_TRUE(loop.runUntil([&] { return values.size() == 1; }));
  wait(db.ref("data/CourseRoomChat/marks")
           .set(Json{{"a", "{root}files/a.png"}, {"b", Json::array({"{root}x", "{root}y"})}, {"c", "see {root}z"}, {"d", "{root"}}));
  ASSERT_TRUE(loop.runUntil([&] { return values.size() == 2; }));
  const std::string root = server->rootUrl();
  EXPECT_EQ(values[1], Json({{"a", root + "files/a.png"}, {"b", Json::array({root + "x", root + "y"})}, {"c", "see {root}z"}, {"d", "{root"}}));
}

}  // namespace
}  // namespace platform::firebase::testing
