/*
 * Checks how the process-wide Connectivity object decides between online and offline from two
 * sources: what the platform reports and how requests end. The fixture resets that shared object
 * around each test and collects its change events in changes_. The first two tests feed it
 * outcomes by hand; the last sends real HTTP requests and reads the state they leave.
 */
#include "platform/connectivity/connectivity.h"

#include <gtest/gtest.h>

#include "devserver/dev_server.h"
#include "engine/core/fake_event_loop.h"
#include "platform/http/http_client.h"

namespace platform {
namespace {

class ConnectivityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before listening, so changes_ starts without events from an earlier test's
    // state.
    Connectivity::instance().reset();
    subscription_ = Connectivity::instance().onlineChanges().listen([this](bool online) { changes_.push_back(online); });
  }
  void TearDown() override { Connectivity::instance().reset(); }

  // Members are destroyed in reverse order: subscription_ goes before the changes_ its callback
  // writes to, and the loop goes last.
  engine::FakeEventLoop loop_;
  std::vector<bool> changes_;
  engine::StreamSubscription subscription_;
};

TEST_F(ConnectivityTest, WithoutPlatformInformationTheRequestsTell) {
  auto& connectivity = Connectivity::instance();
  EXPECT_TRUE(connectivity.isOnline());
  connectivity.noteRequestOutcome(false);
  EXPECT_FALSE(connectivity.isOnline());
  connectivity.noteRequestOutcome(false);
  connectivity.noteRequestOutcome(true);
  EXPECT_TRUE(connectivity.isOnline());
  loop_.runUntilIdle();
  // Three outcomes (false, false, true) give two events, because a repeated state is not a change.
  EXPECT_EQ(changes_, (std::vector<bool>{false, true}));
}

TEST_F(ConnectivityTest, ThePlatformsWordOutweighsTheRequests) {
  auto& connectivity = Connectivity::instance();
  connectivity.setPlatformReachability(false);
  connectivity.noteRequestOutcome(true);
  EXPECT_FALSE(connectivity.isOnline());
  connectivity.setPlatformReachability(true);
  // This failure is outweighed but still remembered: it decides the answer below, once the
  // platform's word is withdrawn.
  connectivity.noteRequestOutcome(false);
  EXPECT_TRUE(connectivity.isOnline());
  // Once the platform can no longer tell, the last request does.
  connectivity.setPlatformReachability(std::nullopt);
  EXPECT_FALSE(connectivity.isOnline());
}

TEST_F(ConnectivityTest, HttpRepliesOfAnyStatusMeanOnlineAndNoServerMeansOffline) {
  devserver::DevServer server;
  server.start();
  // The address is read while the server runs, then used after it has stopped.
  const std::string root = server.rootUrl();
  server.stop();  // nobody answers on that port now
  auto refused = HttpClient::shared().send({.url = root + "api/echo"});
  ASSERT_TRUE(loop_.runUntil([&] { return refused.isReady(); }));
  refused.ignore();
  EXPECT_FALSE(Connectivity::instance().isOnline());

  devserver::DevServer live;
  live.start();
  auto missing = HttpClient::shared().send({.url = live.rootUrl() + "no/such/path"});
  ASSERT_TRUE(loop_.runUntil([&] { return missing.isReady(); }));
  // The future fails for this path, yet the server did answer, and that alone counts as online.
  EXPECT_TRUE(missing.hasError());
  missing.ignore();
  EXPECT_TRUE(Connectivity::instance().isOnline());

  // An address that could never work says nothing about the network.
  Connectivity::instance().noteRequestOutcome(false);
  // The state is offline beforehand, so counting this request as answered would show as a switch
  // to online.
  auto bad = HttpClient::shared().send({.url = "gopher://example.test/"});
  ASSERT_TRUE(loop_.runUntil([&] { return bad.isReady(); }));
  bad.ignore();
  EXPECT_FALSE(Connectivity::instance().isOnline());
}

}  // namespace
}  // namespace platform
