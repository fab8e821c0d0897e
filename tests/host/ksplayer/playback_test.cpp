/*
 * Plays clips through the native view and checks the player's own state next to the answers the
 * app gets over the method channel. The harness sets the clock to run as fast as possible, so
 * waiting for the end of a clip does not depend on real time. Further tests cover the item's name
 * and label, the options handed to the player, and the way the player follows the size of its
 * view.
 */
#include <QLabel>

#include "tests/host/ksplayer/ks_player_harness.h"

namespace host::testing {
namespace {

using engine::EncodableMap;
using engine::EncodableValue;
using player::PlaybackState;

using PlaybackTest = KSPlayerTest;

TEST_F(PlaybackTest, PlaysADownloadedFileShowingItsFrames) {
  auto view = makeView(EncodableMap{{"videoUrl", media().mp4().string()}, {"isDownloaded", "1"}, {"title", "Clip"}});
  view->widget()->resize(320, 240);
  view->widget()->show();
  PlayerLayer* layer = view->playerView()->playerLayer();
  ASSERT_NE(layer, nullptr);
  player::Player& player = layer->player();
  EXPECT_EQ(player.resource()->name, "Clip");
  EXPECT_EQ(player.definition()->label, "Default");

  ASSERT_TRUE(waitFor([&] { return player.state() == PlaybackState::playing; })) << player.errorMessage();
  // Paused first, so that the time and the label checked below change only through the seek.
  EXPECT_EQ(call("pause").value, EncodableValue(true));
  EXPECT_EQ(call("getPlayerState").value, EncodableValue("paused"));
  EXPECT_NEAR(call("getVideoDuration").value->get<double>(), player::testing::TestMedia::kDuration, 0.1);

  EXPECT_EQ(call("seekToTimestamp", EncodableMap{{"timestamp", 1.5}}).value, EncodableValue(true));
  EXPECT_DOUBLE_EQ(call("getCurrentPlaybackTime").value->get<double>(), 1.5);
  ASSERT_TRUE(waitFor([&] { return layer->framesShown() > 0; }));
  EXPECT_EQ(layer->currentFrame().size(), QSize(320, 240));
  // The label drops fractions instead of rounding: 1.5 seconds reads 00:01.
  EXPECT_EQ(view->playerView()->timeLabel()->text(), "00:01 / 00:03");

  // Playback resumes from 1.5 seconds and runs to the end, where the reported time equals the full
  // duration.
  EXPECT_EQ(call("play").value, EncodableValue(true));
  ASSERT_TRUE(waitFor([&] { return player.state() == PlaybackState::finished; }));
  EXPECT_EQ(call("getPlayerState").value, EncodableValue("finished"));
  EXPECT_EQ(call("getCurrentPlaybackTime").value, EncodableValue(player.duration()));
}

TEST_F(PlaybackTest, PlaysARemoteStreamSendingTheReferer) {
  player::testing::MediaServer server(media().dir);
  auto view = makeView(EncodableMap{{"videoUrl", server.url("master.m3u8")},
                                    {"isDownloaded", "0"},
                                    {"referer", player::testing::MediaServer::kReferer}});
  player::Player& player = view->playerView()->playerLayer()->player();
  // Without a title the item is named after its address.
  EXPECT_EQ(player.resource()->name, "master.m3u8");
  ASSERT_TRUE(waitFor([&] { return player.state() == PlaybackState::finished; })) << player.errorMessage();
  // Read only after playback has finished, when the player has fetched what it needed from the
  // server.
  EXPECT_EQ(server.refused(), 0);
  view.reset();  // before the server, so that it sees its connections closed
}

TEST_F(PlaybackTest, ThePluginsViewLeavesNameAndLabelEmpty) {
  // The parameters carry no title. A view of application origin would then name the item after its
  // address, whereas the plugin origin leaves the name empty.
  auto view = makeView(EncodableMap{{"videoUrl", media().mp4().string()}, {"isDownloaded", "1"}}, KSPlayerViewOrigin::plugin);
  const player::Player& player = view->playerView()->playerLayer()->player();
  EXPECT_EQ(player.resource()->name, "");
  EXPECT_EQ(player.definition()->label, "");
}

TEST_F(PlaybackTest, SetsTheComponentOptions) {
  auto view = viewOfClip();
  const player::PlayerOptions& options = view->playerView()->playerLayer()->player().options();
  EXPECT_FALSE(options.backgroundPlay);
  EXPECT_EQ(options.logLevel, player::LogLevel::debug);
  EXPECT_TRUE(options.autoplay && options.quickOpen && options.accurateSeek);
  // The referer belongs to the definition and not to the shared options, and is empty when the
  // parameters bring none.
  EXPECT_EQ(view->playerView()->playerLayer()->player().definition()->options.referer, "");
}

TEST_F(PlaybackTest, ThePlayerFillsTheViewThroughEveryResize) {
  auto view = viewOfClip();
  view->widget()->resize(400, 300);
  // Qt holds back the resize event of a hidden widget until it is shown, so the geometry is read
  // after this call. The later resize acts on a visible widget and takes effect at once.
  view->widget()->show();
  EXPECT_EQ(view->playerView()->geometry(), QRect(0, 0, 400, 300));
  EXPECT_EQ(view->playerView()->playerLayer()->geometry(), QRect(0, 0, 400, 300));
  view->widget()->resize(640, 200);
  EXPECT_EQ(view->playerView()->geometry(), QRect(0, 0, 640, 200));
  EXPECT_EQ(view->playerView()->controlsLayer()->geometry(), QRect(0, 0, 640, 200));
}

}  // namespace
}  // namespace host::testing
