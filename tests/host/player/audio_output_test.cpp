#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>

#include "host/player/device_audio_sink.h"
#include "host/player/qt_audio_device.h"
#include "tests/host/player/fake_audio_device.h"
#include "tests/host/player/player_harness.h"

namespace host::player::testing {
namespace {

constexpr AudioFormat kToneFormat{.sampleRate = 44100, .channels = 1};

// The Qt sound output needs an application object; pointing it at a sound server that does not
// exist makes this machine one without a device, whatever it really has.
void qtWithoutSoundServer() {
  static int argc = 1;
  static char name[] = "player-test";
  static char* argv[] = {name, nullptr};
  qputenv("PULSE_SERVER", "unix:/nonexistent/brightfen-no-sound-server");
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  (void)app;
}

struct Output {
  const char* name;
  std::shared_ptr<AudioSink> (*make)();
  bool hasDevice;
  friend void PrintTo(const Output& output, std::ostream* out) { *out << output.name; }
};

const Output kOutputs[] = {
    {"Device", [] { return std::shared_ptr<AudioSink>(std::make_shared<DeviceAudioSink>(std::make_unique<FakeAudioDevice>())); }, true},
    {"NoDevice", [] { return std::shared_ptr<AudioSink>(std::make_shared<DeviceAudioSink>(std::make_unique<FakeAudioDevice>(false))); }, false},
    {"QtWithoutSoundServer", [] { qtWithoutSoundServer(); return makeSoundOutput(); }, false},
};

class PlayerAudioOutputTest : public PlayerHarness, public ::testing::WithParamInterface<Output> {};

TEST_P(PlayerAudioOutputTest, ItemWithAToneReachesPlayingAndFinished) {
  Player& player = makePlayer({.logLevel = LogLevel::info, .clock = ClockMode::asFastAsPossible}, GetParam().make());
  ::testing::internal::CaptureStderr();
  player.setResource(resourceFor(media_->mp4().string()), 0, true);
  const bool finished = waitForState(PlaybackState::finished);
  const std::string console = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(finished) << player.errorMessage();
  EXPECT_EQ(states_.front(), PlaybackState::playing);
  ASSERT_TRUE(opened_);
  EXPECT_TRUE(opened_->hasAudio);
  EXPECT_EQ(sink_->count(), static_cast<std::size_t>(TestMedia::kFrames));
  EXPECT_EQ(console.find("[player] no audio device") != std::string::npos, !GetParam().hasDevice) << console;
}

INSTANTIATE_TEST_SUITE_P(Outputs, PlayerAudioOutputTest, ::testing::ValuesIn(kOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

class PlayerAudioClockTest : public PlayerHarness {
 protected:
  // A device that buffers a lot, so that the player queues most of the clip at once.
  Player& makePlayerWithDevice(PlayerOptions options, double bufferSeconds) {
    auto device = std::make_unique<FakeAudioDevice>(true, bufferSeconds);
    device_ = device.get();
    audioSink_ = std::make_shared<DeviceAudioSink>(std::move(device));
    return makePlayer(options, audioSink_);
  }
  // Pulls and plays until `seconds` of sound were heard.
  bool hear(double seconds) {
    std::size_t heard = 0;
    const auto wanted = static_cast<std::size_t>(seconds * kToneFormat.sampleRate);
    return pollFor([&] {
      heard += device_->play(static_cast<double>(wanted - heard) / kToneFormat.sampleRate);
      return heard >= wanted;
    });
  }

  FakeAudioDevice* device_ = nullptr;
  std::shared_ptr<DeviceAudioSink> audioSink_;
};

TEST_F(PlayerAudioClockTest, ThePictureFollowsWhatTheDeviceHasPlayed) {
  Player& player = makePlayerWithDevice(PlayerOptions{}, 2.4);
  player.setResource(resourceFor(media_->mp4().string()), 0, true);
  ASSERT_TRUE(waitFor([&] { return player.state() == PlaybackState::playing && sink_->count() > 0; }));
  EXPECT_EQ(device_->log().format, kToneFormat);

  // The device has played 2.2 s long before the system timer would get there: the clock, and
  // with it the picture, jumps ahead to what is heard.
  ASSERT_TRUE(hear(2.2));
  ASSERT_TRUE(pollFor([&] { return player.currentTime() >= 2.1; }));
  std::vector<RecordingSink::Shown> shown;
  auto late = shown.end();
  ASSERT_TRUE(waitFor([&] {
    shown = sink_->shown();
    late = std::find_if(shown.begin(), shown.end(), [](const auto& frame) { return frame.pts >= 2.1; });
    return late != shown.end();
  }));
  EXPECT_LT(std::chrono::duration<double>(late->at - shown.front().at).count(), 1.6);
}

TEST_F(PlayerAudioClockTest, PauseSeekAndResetReachTheDevice) {
  Player& player = makePlayerWithDevice({.autoplay = false, .clock = ClockMode::asFastAsPossible}, 0.2);
  player.setResource(resourceFor(media_->mp4().string()), 0, true);
  ASSERT_TRUE(waitForState(PlaybackState::paused));
  EXPECT_TRUE(device_->log().paused);

  player.play();
  EXPECT_FALSE(device_->log().paused);
  ASSERT_TRUE(hear(0.2));
  const std::optional<double> heard = audioSink_->heardTime();
  ASSERT_TRUE(heard);

  // Paused, the device gets nothing more and the heard clock stands still.
  player.pause();
  EXPECT_TRUE(device_->log().paused);
  EXPECT_EQ(device_->play(0.5), 0u);
  EXPECT_EQ(audioSink_->heardTime(), heard);

  const int discards = device_->log().discards;
  ASSERT_EQ(seekAndWait(1.0), true);
  ASSERT_TRUE(pollFor([&] { return device_->log().discards > discards; }));
  EXPECT_EQ(audioSink_->heardTime(), std::nullopt);

  player.reset();
  EXPECT_EQ(device_->log().stops, device_->log().starts);
  EXPECT_EQ(device_->play(0.5), 0u);
}

}  // namespace
}  // namespace host::player::testing
