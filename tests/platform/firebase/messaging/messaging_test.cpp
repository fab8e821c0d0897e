/*
 * Runs the messaging client against a dev server that the fixture starts for each test: tokens,
 * topic subscriptions and a malformed topic. The server must be up before its root URL is used,
 * and the app made before its messaging instance is asked for. topics() then reads the registry
 * back over HTTP, so a test sees what the server holds and not what the client believes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/dev_server.h"
#include "engine/core/fake_event_loop.h"
#include "platform/firebase/messaging/firebase_messaging.h"
#include "platform/http/http_client.h"

namespace platform::firebase {
namespace {

class MessagingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.start();
    // The fixture has no teardown, so an app left by an earlier test is cleared here; with the
    // same name and options initializeApp would hand that one back.
    FirebaseApp::resetForTesting();
    app = wait(FirebaseApp::initializeApp("brightfen", {.apiKey = "k", .appId = "1:1:web:1", .projectId = "p"}));
    messaging = &FirebaseMessaging::instanceFor(*app);
    messaging->setServiceUrl(server.rootUrl() + "messaging/");
  }

  template <class T>
  T wait(engine::Future<T> future) {
    EXPECT_TRUE(loop.runUntil([&] { return future.isReady(); }));
    return future.get();
  }

  nlohmann::ordered_json topics() {
    auto token = wait(messaging->getToken()).value();
    auto reply = wait(HttpClient::shared().send({.url = server.rootUrl() + "messaging/iid/info/" + token}));
    return (*reply.json)["rel"]["topics"];
  }

  engine::FakeEventLoop loop;
  devserver::DevServer server;
  FirebaseApp* app = nullptr;
  FirebaseMessaging* messaging = nullptr;
};

TEST_F(MessagingTest, SubscriptionsReachTheRegistryUnderOneToken) {
  auto token = wait(messaging->getToken());
  ASSERT_TRUE(token);
  EXPECT_EQ(wait(messaging->getToken()), token);
  wait(messaging->subscribeToTopic("com.brightfen.core-all"));
  wait(messaging->subscribeToTopic("com.brightfen.core-np-maths"));
  wait(messaging->unsubscribeFromTopic("com.brightfen.core-np-maths"));
  EXPECT_EQ(topics(), nlohmann::ordered_json({{"com.brightfen.core-all", nlohmann::ordered_json::object()}}));
}

TEST_F(MessagingTest, AnAppMadeAfterAResetGetsAClientOfItsOwn) {
  const auto first = wait(messaging->getToken());
  FirebaseApp::resetForTesting();
  app = wait(FirebaseApp::initializeApp("brightfen", {.apiKey = "k", .appId = "1:1:web:1", .projectId = "p"}));
  messaging = &FirebaseMessaging::instanceFor(*app);
  messaging->setServiceUrl(server.rootUrl() + "messaging/");
  const auto second = wait(messaging->getToken());
  ASSERT_TRUE(second);
  // Name and options are the same as before, so a different token shows that the client was not
  // carried over.
  EXPECT_NE(second, first);
  wait(messaging->subscribeToTopic("com.brightfen.core-all"));
  EXPECT_TRUE(topics().contains("com.brightfen.core-all"));
}

TEST_F(MessagingTest, ATopicOutsideTheAlphabetFails) {
  auto future = messaging->subscribeToTopic("has space");
  // The refusal travels in the future: the call itself returns, and get() throws.
  ASSERT_TRUE(loop.runUntil([&] { return future.isReady(); }));
  EXPECT_THROW(future.get(), std::invalid_argument);
}

}  // namespace
}  // namespace platform::firebase
