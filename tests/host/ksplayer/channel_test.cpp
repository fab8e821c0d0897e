/*
 * Calls the player's method channel as the app would and checks the answers: a value, an error
 * code or a missing handler. Which one comes back depends first on whether a view exists, then on
 * whether it has a player, and only then on the method and its arguments. Players open on threads
 * of their own, so tests that depend on a certain state wait for it before they call.
 */
#include "tests/host/ksplayer/ks_player_harness.h"

namespace host::testing {
namespace {

using engine::EncodableMap;
using engine::EncodableValue;

// Ends with a name that no view handles, so the list also covers unknown methods.
const char* const kEveryMethod[] = {"getCurrentPlaybackTime", "seekToTimestamp", "getVideoDuration", "play",
                                    "pause", "getPlayerState", "dispose", "noSuchMethod"};

void expectNoPlayer(const Answer& answer, const std::string& method) {
  EXPECT_EQ(answer.errorCode, "NO_PLAYER") << method;
  EXPECT_EQ(answer.errorMessage, "Player is not initialized") << method;
}

using ChannelTest = KSPlayerTest;

TEST_F(ChannelTest, BeforeAnyViewTheCallerSeesAMissingHandler) {
  EXPECT_TRUE(call("getCurrentPlaybackTime").missing);
}

TEST_F(ChannelTest, ViewWithoutAnItemAnswersNoPlayerToEveryMethod) {
  struct Case {
    const char* name;
    EncodableValue params;
    const char* console;
  };
  // No address and an unusable one leave different lines on the console. Arguments that are not a
  // map count as having no address, even when the text itself is a good one.
  const Case cases[] = {
      {"no address", EncodableMap{{"title", "t"}}, "Video URL is nil\n"},
      {"not an address", EncodableMap{{"videoUrl", "not a url"}, {"isDownloaded", "0"}}, "Invalid remote video URL\n"},
      {"empty address", EncodableMap{{"videoUrl", ""}}, "Invalid remote video URL\n"},
      {"not a map", EncodableValue("https://v.test/clip.mp4"), "Video URL is nil\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::testing::internal::CaptureStderr();
    auto view = makeView(c.params, KSPlayerViewOrigin::plugin);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.console);
    EXPECT_EQ(view->playerView()->playerLayer(), nullptr);
    // Checked before the method name: even unknown methods and bad arguments get NO_PLAYER.
    for (const char* method : kEveryMethod) expectNoPlayer(call(method, EncodableMap{{"timestamp", "x"}}), method);
  }
}

TEST_F(ChannelTest, AnswersEachMethodOfAViewWithAPlayer) {
  auto view = viewOfClip(KSPlayerViewOrigin::plugin);
  player::Player& player = view->playerView()->playerLayer()->player();
  // Once the clip has run to its end the position stands still, so it can be compared with the
  // duration exactly.
  ASSERT_TRUE(waitFor([&] { return player.state() == player::PlaybackState::finished; })) << player.errorMessage();

  EXPECT_EQ(call("getPlayerState").value, EncodableValue("finished"));
  EXPECT_NEAR(call("getVideoDuration").value->get<double>(), player::testing::TestMedia::kDuration, 0.1);
  EXPECT_EQ(call("getCurrentPlaybackTime").value, EncodableValue(player.duration()));
  EXPECT_EQ(call("noSuchMethod").missing, true);

  // Only a floating-point number under "timestamp" is accepted. Refused are no arguments, the text
  // "10", the integer 10, a bare 10.0 and a 10.0 under another key.
  for (const EncodableValue& bad : {EncodableValue(), EncodableValue(EncodableMap{{"timestamp", "10"}}),
                                    EncodableValue(EncodableMap{{"timestamp", 10}}), EncodableValue(10.0),
                                    EncodableValue(EncodableMap{{"seconds", 10.0}})}) {
    const Answer answer = call("seekToTimestamp", bad);
    EXPECT_EQ(answer.errorCode, "INVALID_ARGS") << engine::toDebugString(bad);
    EXPECT_EQ(answer.errorMessage, "Invalid timestamp argument");
  }

  const Answer seek = call("seekToTimestamp", EncodableMap{{"timestamp", 1.0}});
  EXPECT_EQ(seek.value, EncodableValue(true));

  // Each command is followed by a query, so the state is seen to change and not just the call to
  // succeed.
  EXPECT_EQ(call("pause").value, EncodableValue(true));
  EXPECT_EQ(call("getPlayerState").value, EncodableValue("paused"));
  EXPECT_EQ(call("play").value, EncodableValue(true));
  EXPECT_EQ(call("getPlayerState").value, EncodableValue("playing"));

  // Only the plug-in's views answer "dispose": the player is released and reads as unknown.
  EXPECT_EQ(call("dispose").value, EncodableValue(true));
  // The player object is still there to be read after "dispose" and is stopped, while the channel
  // no longer reports any state of it.
  EXPECT_EQ(player.state(), player::PlaybackState::stopped);
  EXPECT_EQ(call("getPlayerState").value, EncodableValue("unknown"));
}

TEST_F(ChannelTest, DisposeIsNotImplementedForTheLaunchFactorysViews) {
  auto view = viewOfClip(KSPlayerViewOrigin::application);
  EXPECT_TRUE(call("dispose").missing);
  // A "dispose" that is not handled must leave the player alone as well.
  EXPECT_NE(view->playerView()->playerLayer()->player().state(), player::PlaybackState::stopped);
}

TEST_F(ChannelTest, TheNewestViewAnswersAndAGoneViewAnswersNoPlayer) {
  auto first = viewOfClip();
  auto second = viewOfClip();
  // The two are driven to different states so that the answer tells which view gave it: "paused"
  // can only be the second.
  second->playerView()->playerLayer()->player().pause();
  first->playerView()->playerLayer()->player().play();
  // The two open on their own threads, in either order.
  ASSERT_TRUE(waitFor([&] {
    return first->playerView()->playerLayer()->player().state() == player::PlaybackState::finished &&
           second->playerView()->playerLayer()->player().state() == player::PlaybackState::paused;
  }));
  EXPECT_EQ(call("getPlayerState").value, EncodableValue("paused"));

  second.reset();
  // The channel does not fall back to the older view when the newest goes; it answers as if there
  // were no player.
  expectNoPlayer(call("getPlayerState"), "getPlayerState");  // though the first is still there
  EXPECT_EQ(first->playerView()->playerLayer()->player().state(), player::PlaybackState::finished);
}

}  // namespace
}  // namespace host::testing
