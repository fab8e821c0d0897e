#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/codec/platform_view_registry.h"
#include "engine/core/fake_event_loop.h"
#include "engine/media/audio_player.h"
#include "engine/qt/plugin_registrar.h"
#include "host/media/media_settings.h"
#include "host/media/player_plugins.h"
#include "host/player/device_audio_sink.h"
#include "tests/host/media/media_test_support.h"
#include "tests/host/player/fake_audio_device.h"
#include "tests/host/player/test_media.h"

namespace host::media::testing {
namespace {

using engine::media::AudioPlayer;
using engine::media::PlayerState;
using player::testing::FakeAudioDevice;
using player::testing::TestMedia;

constexpr int kRate = 44100;  // the clip's tone: 440 Hz, mono

// Rising zero crossings per second of sound: the tone's pitch.
double pitchOf(const std::vector<float>& samples) {
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0;
  return crossings / (static_cast<double>(samples.size()) / kRate);
}

// The sound-player plug-in on a fake loop, playing into a device the test plays by hand.
class AudioPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mediaTestApp();
    mediaSettings().soundOutput = [this] {
      auto device = std::make_unique<FakeAudioDevice>(true, 0.2);
      device_ = device.get();
      auto sink = std::make_shared<player::DeviceAudioSink>(std::move(device));
      sink_ = sink;
      return sink;
    };
    AudioPlayerPlugin::registerWith(registrar_);
  }

  // Runs the loop and plays the device 20 ms at a time until `done` holds.
  bool playUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      if (loop_.runUntil(done, std::chrono::milliseconds(5))) return true;
      if (device_) device_->play(0.02);
    }
    return false;
  }
  template <class T>
  bool settle(const std::shared_ptr<Outcome<T>>& outcome) {
    return loop_.runUntil([&] { return outcome->done; }, std::chrono::seconds(20)) && !outcome->error;
  }

  engine::FakeEventLoop loop_;
  engine::MessengerPair messengers_;
  engine::PlatformViewRegistry views_;
  engine::RegistrationLog log_;
  engine::PluginRegistrar registrar_{"AudioPlayerPlugin", messengers_.host(), views_, log_};
  FakeAudioDevice* device_ = nullptr;  // the newest player's, owned by its sink
  std::weak_ptr<player::AudioSink> sink_;
};

TEST_F(AudioPlayerTest, PlaysAClipAtOneAndAHalfTimesWithItsPitch) {
  auto player = AudioPlayer::create(&messengers_.app());
  std::vector<PlayerState> states;
  int positions = 0;
  bool completed = false;
  auto stateEvents = player->onPlayerStateChanged().listen([&](PlayerState state) { states.push_back(state); });
  auto positionEvents = player->onPositionChanged().listen([&](engine::Duration) { ++positions; });
  auto completion = player->onPlayerComplete().listen([&](bool) { completed = true; });

  ASSERT_TRUE(settle(watch(player->setSource(AudioPlayer::deviceFileSource(TestMedia::get().mp4().string())))));
  ASSERT_TRUE(player->duration());
  EXPECT_NEAR(std::chrono::duration<double>(*player->duration()).count(), TestMedia::kDuration, 0.1);
  ASSERT_TRUE(settle(watch(player->setPlaybackRate(1.5))));
  ASSERT_TRUE(settle(watch(player->resume())));
  ASSERT_TRUE(playUntil([&] { return completed; }));

  EXPECT_EQ(player->state(), PlayerState::completed);
  EXPECT_EQ(states.front(), PlayerState::playing);
  EXPECT_GT(positions, 3);
  // Three seconds of sound heard in two, the tone still at 440 Hz: stretched, not sped up.
  const std::vector<float> heard = device_->heard();
  EXPECT_NEAR(static_cast<double>(heard.size()) / kRate, TestMedia::kDuration / 1.5, 0.2);
  EXPECT_NEAR(pitchOf(heard), 440, 25);
  ASSERT_TRUE(settle(watch(player->dispose())));
  EXPECT_EQ(player->state(), PlayerState::disposed);
}

TEST_F(AudioPlayerTest, SeveralPlayersPlayApartAndTheirCommandsAreChecked) {
  auto first = AudioPlayer::create(&messengers_.app());
  auto second = AudioPlayer::create(&messengers_.app());
  ASSERT_TRUE(settle(watch(first->setSource(AudioPlayer::deviceFileSource(TestMedia::get().mp4().string())))));
  ASSERT_TRUE(settle(watch(second->setSource(AudioPlayer::deviceFileSource(TestMedia::get().mp4().string())))));
  ASSERT_TRUE(settle(watch(first->resume())));
  EXPECT_EQ(first->state(), PlayerState::playing);
  EXPECT_EQ(second->state(), PlayerState::stopped);

  // Out of range: the host refuses, the player goes on.
  auto tooFast = watch(first->setPlaybackRate(4));
  ASSERT_TRUE(loop_.runUntil([&] { return tooFast->done; }, std::chrono::seconds(20)));
  EXPECT_NE(errorText(tooFast->error).find("between 0.25 and 2"), std::string::npos) << errorText(tooFast->error);
  auto missing = watch(second->setSource(AudioPlayer::deviceFileSource("/nonexistent/voice.m4a")));
  ASSERT_TRUE(loop_.runUntil([&] { return missing->done; }, std::chrono::seconds(20)));
  EXPECT_NE(errorText(missing->error).find("No such file"), std::string::npos) << errorText(missing->error);

  ASSERT_TRUE(settle(watch(first->dispose())));
  auto afterDispose = watch(first->resume());
  ASSERT_TRUE(settle(afterDispose));  // does nothing
  ASSERT_TRUE(settle(watch(second->dispose())));
}

TEST_F(AudioPlayerTest, VolumeScalesTheSoundAndLoopingStartsAgainUntilDisposed) {
  auto player = AudioPlayer::create(&messengers_.app());
  ASSERT_TRUE(settle(watch(player->setSource(AudioPlayer::deviceFileSource(TestMedia::get().mp4().string())))));
  ASSERT_TRUE(settle(watch(player->setVolume(0.25))));
  ASSERT_TRUE(settle(watch(player->setReleaseMode(engine::media::ReleaseMode::loop))));
  std::vector<engine::Duration> positions;
  auto moved = player->onPositionChanged().listen([&](engine::Duration position) { positions.push_back(position); });
  ASSERT_TRUE(settle(watch(player->resume())));
  // Past the end the position comes back to the start, and the player plays on.
  ASSERT_TRUE(playUntil([&] {
    return positions.size() > 2 && positions.back() < std::chrono::seconds(1) &&
           std::any_of(positions.begin(), positions.end(), [](auto p) { return p > std::chrono::milliseconds(2500); });
  }));
  EXPECT_EQ(player->state(), PlayerState::playing);
  const std::vector<float> heard = device_->heard();
  const float peak = *std::max_element(heard.begin(), heard.end());
  // The clip's tone peaks near an eighth of full scale; a quarter of that is left.
  EXPECT_GT(peak, 0.01f);
  EXPECT_LT(peak, 0.05f);

  ASSERT_TRUE(settle(watch(player->dispose())));
  // The player's sound output (and its device) went with it.
  EXPECT_TRUE(sink_.expired());
}

}  // namespace
}  // namespace host::media::testing
