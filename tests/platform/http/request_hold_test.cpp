/*
 * Checks that starts made under a process-wide hold are queued and run in order on release, first
 * with plain callbacks and then with a real request to a loopback server. Without a hold, a start
 * runs before startWhenReleased() returns.
 */
#include "platform/http/request_hold.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/fake_event_loop.h"
#include "platform/http/http_client.h"
#include "tests/platform/http/raw_http_server.h"

namespace platform {
namespace {

// Lets go of the hold whatever the test does: the hold is the process's.
struct HeldRequests {
  HeldRequests() { holdRequests(); }
  ~HeldRequests() { releaseRequests(); }
};

TEST(RequestHoldTest, StartsWaitUntilTheHoldIsLetGoAndKeepTheirOrder) {
  std::vector<std::string> started;
  startWhenReleased([&] { started.push_back("unheld"); });
  EXPECT_EQ(started, std::vector<std::string>{"unheld"});
  started.clear();
  {
    HeldRequests held;
    startWhenReleased([&] {
      started.push_back("first");
      // Made by a held start while the hold is let go: behind the ones already waiting.
      startWhenReleased([&] { started.push_back("made by the first"); });
    });
    startWhenReleased([&] { started.push_back("second"); });
    EXPECT_TRUE(started.empty());
  }
  // "made by the first" comes last although it was queued before "second" ran, so release works
  // through a queue instead of nesting calls.
  EXPECT_EQ(started, (std::vector<std::string>{"first", "second", "made by the first"}));
  startWhenReleased([&] { started.push_back("after"); });
  EXPECT_EQ(started.back(), "after");
}

TEST(RequestHoldTest, AHeldRequestIsSentOnceTheHoldIsLetGo) {
  engine::FakeEventLoop loop;
  testing_support::RawHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nhi");
  HttpClient client;
  // Optional, so the hold can end mid-test. Built in place because a temporary's destructor would
  // release it early.
  std::optional<HeldRequests> held(std::in_place);
  auto reply = client.send({.url = server.url("/held")});
  loop.runUntilIdle();
  EXPECT_FALSE(reply.isReady());
  // requests() returns at once, whereas request() would wait up to 10 s for something to arrive.
  EXPECT_TRUE(server.requests().empty());
  held.reset();
  ASSERT_TRUE(loop.runUntil([&] { return reply.isReady(); }));
  EXPECT_EQ(reply.get().body, "hi");
  EXPECT_NE(server.request().find("GET /held HTTP/1.1"), std::string::npos);
}

}  // namespace
}  // namespace platform
