/*
 * Runs the video, sound and recording controllers against a fake media host, joined by a pair of
 * messengers: controllers send on the app end and the host double answers on the other. A request
 * completes when the tester pumps the loop, which settle() does without moving time, while
 * pump(duration) moves the clock and with it playback and recording. Each test therefore
 * alternates settled requests with timed pumps and compares the controller's values with what the
 * host recorded.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/codec/standard_method_codec.h"
#include "engine/media/audio_player.h"
#include "engine/media/audio_recorder.h"
#include "engine/media/media_channels.h"
#include "engine/media/video_player.h"
#include "engine/testing/fake_media_host.h"
#include "engine/testing/finder.h"
#include "engine/testing/view_tester.h"
#include "engine/widgets/platform_views.h"

namespace engine::media {
namespace {

using namespace std::chrono_literals;
using engine::testing::FakeMediaHost;

constexpr const char* kClip = "https://cdn.test/clip.m3u8";

// The app's controllers headless, against the media host's double on the tester's fake clock.
class MediaControllersTest : public ::testing::Test {
 protected:
  // Registers the one item the host can open, four seconds long and 640 by 360. The expected
  // durations, positions and aspect ratio below come from it.
  MediaControllersTest() { host_.addItem(kClip, {.duration = 4s, .size = {640, 360}}); }

  std::shared_ptr<VideoPlayerController> clip() {
    return VideoPlayerController::networkUrl(kClip, {.httpHeaders = {{"Referer", "https://brightfen.test/"}},
                                                     .messenger = &messengers_.app()});
  }
  // Runs what the loop has (the channels answer from it) without moving the clock.
  template <class T>
  bool settle(Future<T> future, std::exception_ptr* error = nullptr) {
    // Pumps once and reports whether the future succeeded in that pump. A future that is still
    // pending gives false with an empty error, while a failed one gives false and hands its
    // exception to the caller.
    bool done = false;
    std::exception_ptr failure;
    // A future without a value calls its callback with no argument, so the two kinds need
    // different lambdas.
    if constexpr (std::is_void_v<T>) {
      future.then([&] { done = true; }, [&](std::exception_ptr e) { failure = e, done = true; });
    } else {
      future.then([&](const auto&) { done = true; }, [&](std::exception_ptr e) { failure = e, done = true; });
    }
    tester_.pump();
    if (error) *error = failure;
    return done && !failure;
  }

  // The channels outlive the tree (controllers tell the host when they go), as in the window.
  MessengerPair messengers_;
  ViewTester tester_;
  // Built from messengers_, so it must be declared after it. Members are destroyed in reverse
  // order: the host goes first and the messengers last.
  FakeMediaHost host_{messengers_.host()};
};

TEST_F(MediaControllersTest, VideoControllerFollowsItsPlayerOnTheClock) {
  auto controller = clip();
  int changes = 0;
  auto listening = controller->addListener([&] { ++changes; });
  // Playing before initialisation does nothing; looping and volume wait for the player.
  ASSERT_TRUE(settle(controller->play()));
  ASSERT_TRUE(settle(controller->setLooping(true)));
  EXPECT_FALSE(controller->playerId());

  ASSERT_TRUE(settle(controller->initialize()));
  ASSERT_TRUE(controller->playerId());
  // Points at the host's own record of the player, so the later volume check reads the current
  // state. It is not used after dispose().
  const FakeMediaHost::Player* player = host_.player(*controller->playerId());
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->kind, kVideoPlayerChannel);
  // Set before the player existed, so the controller must have kept the setting and passed it on
  // during initialisation.
  EXPECT_TRUE(player->looping);
  // Looping is switched off again so that the clip can reach its end and complete.
  ASSERT_TRUE(settle(controller->setLooping(false)));
  EXPECT_EQ(*player->source.find("headers")->find("Referer")->asString(), "https://brightfen.test/");
  EXPECT_EQ(controller->value().duration, 4s);
  EXPECT_DOUBLE_EQ(controller->value().aspectRatio(), 640.0 / 360.0);
  EXPECT_GT(changes, 0);

  ASSERT_TRUE(settle(controller->play()));
  tester_.pump(1s);
  EXPECT_TRUE(controller->value().isPlaying);
  EXPECT_EQ(controller->value().position, 1s);
  ASSERT_TRUE(settle(controller->setPlaybackSpeed(2)));
  ASSERT_TRUE(settle(controller->setVolume(0.4)));
  EXPECT_DOUBLE_EQ(player->volume, 0.4);
  tester_.pump(1s);
  // One second at normal speed plus one at double speed makes 3 s. The next second would lead to 5
  // s, so playback stops at the clip's 4 s and counts as completed.
  EXPECT_EQ(controller->value().position, 3s);
  tester_.pump(1s);
  EXPECT_TRUE(controller->value().isCompleted);
  EXPECT_FALSE(controller->value().isPlaying);
  EXPECT_EQ(controller->value().position, 4s);

  // Seeks are clamped to the item.
  ASSERT_TRUE(settle(controller->seekTo(10s)));
  EXPECT_EQ(controller->value().position, 4s);
  std::exception_ptr error;
  // A speed of 3 is refused: the future fails and settle() passes the error out.
  EXPECT_FALSE(settle(controller->setPlaybackSpeed(3), &error));
  EXPECT_TRUE(error);

  ASSERT_TRUE(settle(controller->dispose()));
  EXPECT_EQ(host_.livePlayers(), 0u);
  EXPECT_TRUE(controller->isDisposed());
}

TEST_F(MediaControllersTest, AnItemThatCannotOpenFailsInitialisationWithItsText) {
  // This path was not registered with the host, so opening it fails. The failure shows twice, in
  // the future and as text in the controller's value.
  auto controller = VideoPlayerController::file("/missing.mp4", {.messenger = &messengers_.app()});
  std::exception_ptr error;
  EXPECT_FALSE(settle(controller->initialize(), &error));
  EXPECT_TRUE(error);
  EXPECT_EQ(controller->value().errorDescription, std::optional<std::string>("Source error"));
  EXPECT_FALSE(controller->value().isInitialized);
}

TEST_F(MediaControllersTest, VideoViewShowsThePlayersNativeViewOnceInitialised) {
  auto controller = clip();
  tester_.pumpView(VideoPlayer(controller));
  // Before initialisation there is no player to show, so the widget builds without a native view.
  EXPECT_EQ(tester_.count(find::byType<PlatformView>()), 0u);
  ASSERT_TRUE(settle(controller->initialize()));
  tester_.pump();
  // The cast relies on the finder, which matched this element by the PlatformView type.
  const auto& view = static_cast<const PlatformView&>(tester_.element(find::byType<PlatformView>()).view());
  EXPECT_EQ(view.viewType, kVideoViewType);
  EXPECT_EQ(view.creationParams, (EncodableValue(EncodableMap{{"playerId", *controller->playerId()}})));
}

TEST_F(MediaControllersTest, SoundPlayersLoopCompleteAndReportPositions) {
  auto looping = AudioPlayer::create(&messengers_.app());
  auto once = AudioPlayer::create(&messengers_.app());
  int completions = 0;
  std::vector<Duration> positions;
  // Both subscriptions are held until the end of the test, because dropping one would stop its
  // events.
  auto completed = once->onPlayerComplete().listen([&](bool) { ++completions; });
  auto moved = once->onPositionChanged().listen([&](Duration position) { positions.push_back(position); });
  ASSERT_TRUE(settle(looping->setReleaseMode(ReleaseMode::loop)));
  ASSERT_TRUE(settle(looping->play(AudioPlayer::urlSource(kClip))));
  ASSERT_TRUE(settle(once->play(AudioPlayer::urlSource(kClip))));
  EXPECT_EQ(once->duration(), std::optional<Duration>(4s));
  // Five seconds outlast the 4 s clip: the plain player completes once, while the looping one
  // starts over and is still playing.
  tester_.pump(5s);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(once->state(), PlayerState::completed);
  // The first position arrives a quarter of a second into playback.
  EXPECT_EQ(positions.front(), 250ms);
  EXPECT_EQ(looping->state(), PlayerState::playing);
}

TEST_F(MediaControllersTest, RecorderReportsItsFileAndTheMissingMicrophone) {
  auto recorder = AudioRecorder::create(&messengers_.app());
  std::vector<RecordState> states;
  auto changes = recorder->onStateChanged().listen([&](RecordState state) { states.push_back(state); });
  ASSERT_TRUE(settle(recorder->start({.maxDuration = 3s}, "/tmp/voice.m4a")));
  tester_.pump(1s);
  ASSERT_TRUE(settle(recorder->pause()));
  tester_.pump(1s);
  ASSERT_TRUE(settle(recorder->resume()));
  std::optional<RecordResult> reached;
  auto limit = recorder->onMaxDurationReached().listen([&](const RecordResult& result) { reached = result; });
  tester_.pump(2s);
  ASSERT_TRUE(reached);
  // The 3 s limit counts from the start and runs on through the pause. One second was recorded
  // before the pause and one after it, so the limit falls at 3 s on the clock with 2 s of sound in
  // the file.
  EXPECT_EQ(*reached, (RecordResult{"/tmp/voice.m4a", 2s}));
  // Reaching the limit ends the recording by itself: stop is reported although the test did not
  // ask for it.
  EXPECT_EQ(states, (std::vector<RecordState>{RecordState::record, RecordState::pause, RecordState::record, RecordState::stop}));

  host_.setMicrophone(false);
  std::exception_ptr error;
  EXPECT_FALSE(settle(recorder->start({}, "/tmp/none.m4a"), &error));
  try {
    // Rethrown to reach the typed message. An exception of another type would escape the catch and
    // fail the test.
    std::rethrow_exception(error);
  } catch (const PlatformException& e) {
    EXPECT_EQ(e.message(), std::optional<std::string>(kNoMicrophoneText));
  }
}

}  // namespace
}  // namespace engine::media
