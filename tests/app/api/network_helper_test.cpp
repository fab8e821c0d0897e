/*
 * Makes calls against the local dev server and checks what the caller gets: the reply on a 200,
 * otherwise an exception whose text and type depend on the fault. A test sets a fault on a path,
 * starts the call and drives the event loop until the future is ready. Log lines go to a sink
 * owned by the fixture, so tests can inspect them.
 */
#include "app/api/network_helper.h"

#include <gmock/gmock.h>

#include "app/api/network_exceptions.h"
#include "app/helpers/logging.h"
#include "tests/app/api/api_fixture.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;
using testing::ApiFixture;
using testing::Json;

class NetworkHelperTest : public ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    // The sink holds a pointer to this fixture, so TearDown has to take it out before the fixture
    // is destroyed.
    setLogSink([this](const std::string& line) { logs.push_back(line); });
    // Quick enough for a test, far past what loopback needs.
    platform::HttpClient::shared().setDefaultTimeouts({.connect = std::chrono::milliseconds(2000), .read = std::chrono::milliseconds(200)});
  }
  void TearDown() override {
    setLogSink({});
    ApiFixture::TearDown();
  }

  // The text an endpoint's caller sees for `fault` on the path it calls.
  std::string failureText(const Fault& fault) {
    server.faults().set("/api/get/institute", fault);
    auto f = network.call("getInstitute", RequestType::GET, "get/institute");
    // ASSERT cannot be used in a function that returns a value, so a call that never finishes is
    // recorded here and get() still runs.
    EXPECT_TRUE(loop.runUntil([&] { return f.isReady(); }));
    try {
      f.get();
    } catch (const CustomNetworkException& e) {
      // typeid on the caught base reference gives the thrown subclass, which the text alone would
      // not reveal.
      lastType = typeid(e).name();
      return e.toString();
    }
    // No case expects this text, so a call that unexpectedly succeeds fails the comparison, while
    // lastType keeps the previous case's value.
    return "<no failure>";
  }

  NetworkHelper network;
  std::vector<std::string> logs;
  std::string lastType;
};

TEST_F(NetworkHelperTest, HandsBackA200Reply) {
  auto reply = wait(network.call("getInstitute", RequestType::GET, "get/institute"));
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ((*reply.json)["data"]["name"], "Brightfen Academy");
}

TEST_F(NetworkHelperTest, EveryFaultModeReadsAsItsExceptionText) {
  const std::string fetch = typeid(FetchDataException).name();
  const std::string bad = typeid(BadRequestException).name();
  struct Case {
    const char* name;
    Fault fault;
    std::string text;
    std::string type;
  };
  // For a 500 the reply's message is the text, while 429, 403 and 201 have fixed texts: 201 with
  // "Made" reads " Created". A body that is not a JSON map falls back to the status name, and a
  // map without a message to the general text.
  const std::vector<Case> cases = {
      {"500 with message", {FaultKind::Envelope, 500, "Course not found"}, "Course not found", fetch},
      {"429", {FaultKind::Envelope, 429, "slow down"}, "Too many requests! Please try again after sometime.", fetch},
      {"403", {FaultKind::Envelope, 403, "no"}, "Access forbidden", fetch},
      {"201", {FaultKind::Envelope, 201, "Made"}, " Created", bad},
      {"non-JSON body", {FaultKind::NonJsonBody, 500}, "Internal Server Error", fetch},
      {"JSON list body", {FaultKind::JsonListBody, 502}, "Bad Gateway", fetch},
      {"body without message", {FaultKind::NoMessageBody, 500}, "Some error occured", fetch},
      {"slow reply", {FaultKind::Slow}, "Some error occured", fetch},
      {"dropped connection", {FaultKind::Dropped}, "Some error occured", fetch},
      {"truncated body", {FaultKind::Truncated}, "Some error occured", fetch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failureText(c.fault), c.text);
    EXPECT_EQ(lastType, c.type);
  }
}

TEST_F(NetworkHelperTest, SlowReplyFailsWithoutFreezingTheLoop) {
  server.faults().set("/api/get/institute", {.kind = FaultKind::Slow});
  auto f = network.call("getInstitute", RequestType::GET, "get/institute");
  int ticks = 0;
  // The two posted tasks should run while the call still waits for its 200 ms read timeout. If
  // waiting held the loop's thread, the future would already be ready when they ran.
  loop.post([&] { ++ticks; });
  loop.post([&] { ++ticks; });
  ASSERT_TRUE(loop.runUntil([&] { return ticks == 2; }));
  EXPECT_FALSE(f.isReady());
  ASSERT_TRUE(loop.runUntil([&] { return f.isReady(); }));
  EXPECT_THROW(f.get(), FetchDataException);
  EXPECT_THAT(logs, ::testing::Contains(::testing::StartsWith("getInstitute - ")));
}

TEST_F(NetworkHelperTest, LogsNoSecretInTheClear) {
  signIn("tok-secret-1001", "1001");
  const Json body{{"password", "hunter22"}, {"name", "Asha"}};
  wait(network.call("echo", RequestType::POST, "echo",
                    {.body = models::JsonValue(body), .extraHeaders = {{"X-Recaptcha-Token", "captcha-secret"}}}));
  // This comes first because the loop below would pass on an empty log without checking anything.
  ASSERT_THAT(logs, ::testing::Contains(::testing::HasSubstr("API Called => ")));
  for (const auto& line : logs) {
    EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("tok-secret-1001")));
    EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("captcha-secret")));
    EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("hunter22")));
  }
}

}  // namespace
}  // namespace app
