/*
 * Checks the topics a device subscribes to for push messages, against a local development server
 * in place of the real service. Each fixture test calls NotificationHelper or the test screen and
 * then asks the server which topics it holds, so the result is seen from the receiving side. The
 * fixture rebuilds the configuration and the Firebase app, and clears old subscriptions before
 * each test. A plain test of the redirect rule needs none of this.
 */
#include "app/helpers/notification_helper.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/config/flavor_config.h"
#include "app/screens/notifications/notification_testing_screen.h"
#include "app/storage/store_keys.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"
#include "devserver/dev_server.h"
#include "platform/firebase/core/firebase_app.h"
#include "platform/firebase/messaging/firebase_messaging.h"
#include "platform/http/http_client.h"
#include "tests/app/storage/store_fixture.h"

namespace app {
namespace {

using platform::firebase::FirebaseApp;
using platform::firebase::FirebaseMessaging;

class NotificationHelperTest : public storage_test::StoreTest {
 protected:
  // The messaging client keeps its installation token for the run, so the registry that knows it
  // outlives each test; every test starts with no subscriptions.
  static void SetUpTestSuite() {
    server = new devserver::DevServer();
    server->start();
  }
  static void TearDownTestSuite() { delete server; }
  void SetUp() override {
    // This must come first: topics() and the unsubscribing below both go through the messaging
    // client it sets up.
    configure({});
    for (const auto& topic : topics()) await(messaging->unsubscribeFromTopic(topic));
  }
  void TearDown() override { FlavorConfig::resetForTesting(); }

  // Takes a whole configuration so that a test sets just the flags it is about; alias and package
  // name are overwritten here. It may be called again within a test.
  void configure(FlavorConfig values) {
    values.alias = "brightfen";
    values.packageName = "com.brightfen.core";
    FlavorConfig::resetForTesting();
    FlavorConfig::create(std::move(values));
    FirebaseApp::resetForTesting();
    auto* app = await(FirebaseApp::initializeApp("brightfen", {.apiKey = "k", .appId = "1:1:web:1", .projectId = "p"}));
    // The old pointer belongs to the app that was just reset, so it is fetched anew after each
    // initialisation.
    messaging = &FirebaseMessaging::instanceFor(*app);
    // Has to happen before the first request, so that tokens and subscriptions go to the local
    // server.
    messaging->setServiceUrl(server->rootUrl() + "messaging/");
  }

  // Reads the subscriptions from the server, not from the helper under test. The topic names are
  // the keys of a JSON object, which come out in alphabetical order and not in the order of
  // subscribing.
  std::vector<std::string> topics() {
    auto token = await(messaging->getToken()).value();
    auto reply = await(platform::HttpClient::shared().send({.url = server->rootUrl() + "messaging/iid/info/" + token}));
    std::vector<std::string> names;
    for (auto& [name, value] : (*reply.json)["rel"]["topics"].items()) names.push_back(name);
    return names;
  }

  static inline devserver::DevServer* server = nullptr;
  FirebaseMessaging* messaging = nullptr;
};

TEST_F(NotificationHelperTest, TopicNamesFollowThePaidFlag) {
  EXPECT_EQ(NotificationHelper::mainTopic(), "com.brightfen.core-all");
  EXPECT_EQ(NotificationHelper::courseTopic("maths", true), "com.brightfen.core-maths");
  // A course that is not paid for gets "np-" before its slug, so paying and other students can be
  // reached separately. The flag may be a bool or the texts "1" and "0".
  EXPECT_EQ(NotificationHelper::courseTopic("maths", false), "com.brightfen.core-np-maths");
  EXPECT_EQ(NotificationHelper::courseTopic("maths", std::string("1")), "com.brightfen.core-maths");
  EXPECT_EQ(NotificationHelper::courseTopic("maths", std::string("0")), "com.brightfen.core-np-maths");
}

TEST_F(NotificationHelperTest, MainTopicIsSubscribedOutsideGuestAndTestMode) {
  await(NotificationHelper::subscribeToMainTopic());
  EXPECT_EQ(topics(), std::vector<std::string>{"com.brightfen.core-all"});
}

TEST_F(NotificationHelperTest, MainTopicIsNotSubscribedInGuestOrTestMode) {
  // One flag is set at a time, which shows that either is enough to prevent the subscription.
  for (bool guest : {true, false}) {
    FlavorConfig values;
    values.guestMode = guest;
    values.testMode = !guest;
    configure(std::move(values));
    await(NotificationHelper::subscribeToMainTopic());
    EXPECT_TRUE(topics().empty()) << (guest ? "guest" : "test");
  }
}

TEST_F(NotificationHelperTest, LoopStopsQuietlyAtTheFirstFailingTopic) {
  // The blank makes the second name invalid. Topics are handled in order, so the first is already
  // subscribed and the third is not tried; the error does not reach the caller.
  await(NotificationHelper::subscribeToTopics({"com.brightfen.core-a", "bad topic", "com.brightfen.core-b"}));
  EXPECT_EQ(topics(), std::vector<std::string>{"com.brightfen.core-a"});
}

TEST_F(NotificationHelperTest, CachedListIsLeft) {
  await(NotificationHelper::subscribeToTopics({"com.brightfen.core-a", "com.brightfen.core-np-b", "com.brightfen.core-all"}));
  // The stored list names two of the three topics, so the main topic must survive the
  // unsubscribing.
  storage::LocalRepo::setSlugs({"com.brightfen.core-a", "com.brightfen.core-np-b"}, storage::keys::kMyCoursesSlugsList);
  await(NotificationHelper::unsubscribeFromCachedSlugsList(storage::keys::kMyCoursesSlugsList));
  EXPECT_EQ(topics(), std::vector<std::string>{"com.brightfen.core-all"});
  await(NotificationHelper::unsubscribeFromCachedSlugsList(storage::keys::kAllTestsSlugsList));  // nothing stored
}

TEST(NotificationHelperRedirectTest, CanRedirect) {
  // The text is trimmed before it is judged: " 0 " counts as zero and gives no redirect, just like
  // a blank text.
  for (auto [text, expected] : std::vector<std::pair<std::string, bool>>{{"12", true}, {" 0 ", false}, {"  ", false}, {"", false}})
    EXPECT_EQ(NotificationHelper::canRedirect(text), expected) << text;
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// The topic test screen subscribes to the typed topic and says how it went.
TEST_F(NotificationHelperTest, TheTestScreenSubscribesToTheTypedTopicAndSaysHowItWent) {
  engine::TextEditingController topic;
  engine::ViewTester tester(loop_);
  tester.pumpView(engine::Application({.home = std::make_shared<NotificationTestingScreen>(topic)}));
  tester.pump();
  EXPECT_TRUE(tester.exists(engine::find::text("Custom Subscription topic")));
  struct Case {
    std::string typed, said;
    bool subscribed;
  };
  for (const Case& c : {Case{"com.brightfen.core-trial", "Successfully subscribed to com.brightfen.core-trial", true},
                        Case{"bad topic", "Error => ", false}}) {
    SCOPED_TRACE(c.typed);
    tester.enterText(engine::find::byKey(engine::ValueKey<std::string>("notification-test-topic")), c.typed);
    tester.tap(engine::find::text("Subscribe"));
    // The answer arrives later through the event loop, so frames are pumped until the message
    // shows. If it does not come, the test stops here.
    ASSERT_TRUE(loop_.runUntil([&] {
      tester.pump();
      return tester.exists(engine::find::textContaining(c.said));
    }));
    const auto subscribed = topics();
    // Looks for the typed topic alone, because the one from the first case is still subscribed
    // when the second runs.
    EXPECT_EQ(std::find(subscribed.begin(), subscribed.end(), c.typed) != subscribed.end(), c.subscribed);
    // Closes the message and lets a second pass, so that the next case starts without it.
    tester.pressKey(engine::KeyAction::dismiss);
    tester.pump(std::chrono::seconds(1));
  }
}

}  // namespace
}  // namespace app
