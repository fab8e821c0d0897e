/*
 * Runs the static player controls over a method channel whose two ends live in this process. A
 * control sends its call through the app's messenger, the handler set by answerWith replies on the
 * host's end, and await runs the fake loop until the reply has arrived. Platform errors turn into
 * null or false plus a log line, whereas a missing handler is thrown to the caller.
 */
#include <gtest/gtest.h>

#include "app/helpers/logging.h"
#include "app/native_player_bridge/ks_player_controls.h"
#include "engine/codec/method_channel.h"
#include "engine/core/fake_event_loop.h"

namespace app {
namespace {

using engine::EncodableValue;

// The app's controls against a stand-in handler on the host's end of the channel.
class KsPlayerControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KsPlayerControls::useMessenger(&messengers_.app());
    setLogSink([this](const std::string& line) { lines_.push_back(line); });
  }
  // The log sink captures this fixture, so it has to be removed before the fixture is destroyed;
  // the messenger pointer would dangle in the same way.
  void TearDown() override {
    KsPlayerControls::useMessenger(nullptr);
    setLogSink({});
  }

  // The call is recorded before the handler runs, so calls_ lists the calls in arrival order
  // whatever the handler answers.
  void answerWith(std::function<void(const engine::MethodCall&, engine::MethodResult)> handler) {
    hostChannel_.setMethodCallHandler([this, handler](const engine::MethodCall& call, engine::MethodResult result) {
      calls_.push_back(call);
      handler(call, std::move(result));
    });
  }
  static void noPlayer(const engine::MethodCall&, engine::MethodResult result) {
    result.error("NO_PLAYER", "Player is not initialized");
  }

  // The loop must run before get(), because the reply travels through it. A future that isn't
  // ready is reported here as a failed expectation.
  template <class T>
  T await(engine::Future<T> future) {
    loop_.runUntilIdle();
    EXPECT_TRUE(future.isReady());
    return future.get();
  }

  engine::FakeEventLoop loop_;
  engine::MessengerPair messengers_;
  // Built from messengers_, so it must stay declared after it: members are initialised in
  // declaration order.
  engine::MethodChannel hostChannel_{"ks_player/method_channel", messengers_.host()};
  std::vector<engine::MethodCall> calls_;
  std::vector<std::string> lines_;
};

TEST_F(KsPlayerControlsTest, ReadsThePositionOfTheView) {
  answerWith([](const engine::MethodCall&, engine::MethodResult result) { result.success(42.5); });
  EXPECT_EQ(await(KsPlayerControls::getCurrentPlaybackTime()), 42.5);
  EXPECT_EQ(calls_.at(0).method, "getCurrentPlaybackTime");
  EXPECT_TRUE(lines_.empty());
}

TEST_F(KsPlayerControlsTest, PlatformErrorsBecomeNullAndFalseWithADebugLine) {
  answerWith(noPlayer);
  EXPECT_EQ(await(KsPlayerControls::getCurrentPlaybackTime()), std::nullopt);
  EXPECT_EQ(await(KsPlayerControls::seekToTimestamp(30)), false);
  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_NE(lines_[0].find("KsPlayerControls: Error getting current playback time: Player is not initialized"), std::string::npos);
  EXPECT_NE(lines_[1].find("KsPlayerControls: Error seeking to timestamp: Player is not initialized"), std::string::npos);
}

TEST_F(KsPlayerControlsTest, SeekSendsTheTimestampAsADoubleAndReadsTheAnswer) {
  // Each call uses up the front answer, so there must be as many answers as seeks; one seek more
  // would call front() on an empty vector.
  std::vector<EncodableValue> answers = {true, false, EncodableValue()};
  answerWith([&](const engine::MethodCall&, engine::MethodResult result) {
    result.success(answers.front());
    answers.erase(answers.begin());
  });
  EXPECT_EQ(await(KsPlayerControls::seekToTimestamp(90)), true);
  EXPECT_EQ(await(KsPlayerControls::seekToTimestamp(90)), false);
  EXPECT_EQ(await(KsPlayerControls::seekToTimestamp(90)), false);  // no answer counts as false
  EXPECT_EQ(calls_.at(0).method, "seekToTimestamp");
  EXPECT_EQ(calls_.at(0).arguments, EncodableValue(engine::EncodableMap{{"timestamp", 90.0}}));
  // The caller passed the integer 90; this pins the type that goes over the channel as well as the
  // value.
  EXPECT_TRUE(calls_.at(0).arguments.find("timestamp")->is<double>());
}

TEST_F(KsPlayerControlsTest, AMissingHandlerReachesTheCaller) {
  // No answerWith here, so the host's end has no handler and both futures fail once the loop runs.
  auto position = KsPlayerControls::getCurrentPlaybackTime();
  auto seek = KsPlayerControls::seekToTimestamp(1);
  loop_.runUntilIdle();
  EXPECT_THROW(position.get(), engine::MissingPluginException);
  EXPECT_THROW(seek.get(), engine::MissingPluginException);
  EXPECT_TRUE(lines_.empty());

  KsPlayerControls::useMessenger(nullptr);  // nothing bound at all: the same failure
  auto unbound = KsPlayerControls::getCurrentPlaybackTime();
  loop_.runUntilIdle();
  EXPECT_THROW(unbound.get(), engine::MissingPluginException);
}

}  // namespace
}  // namespace app
