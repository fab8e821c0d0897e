#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/player/device_audio_sink.h"
#include "tests/host/player/fake_audio_device.h"

namespace host::player::testing {
namespace {

constexpr AudioFormat kStereo{.sampleRate = 1000, .channels = 2};

// A sink over a device the test plays by hand, at 1000 frames a second so that times are exact.
class DeviceAudioSinkTest : public ::testing::Test {
 protected:
  DeviceAudioSinkTest() {
    auto device = std::make_unique<FakeAudioDevice>(true, 0.2);
    device_ = device.get();
    sink_ = std::make_unique<DeviceAudioSink>(std::move(device));
  }

  // `seconds` of sound starting at item time `time`, in chunks as a decoder writes them.
  void writeSound(double time, double seconds, double chunk = 0.05) {
    for (double done = 0; done < seconds - 1e-9; done += chunk) {
      const std::vector<float> samples(static_cast<std::size_t>(chunk * kStereo.sampleRate) * 2, 0.25f);
      sink_->write(samples, time + done);
    }
  }

  // The loudest sample of the last `seconds` the device heard.
  float loudestOfLast(double seconds) const {
    const std::vector<float> heard = device_->heard();
    const auto count = std::min(heard.size(), static_cast<std::size_t>(seconds * kStereo.sampleRate) * 2);
    return count == 0 ? 0.0f : *std::max_element(heard.end() - static_cast<std::ptrdiff_t>(count), heard.end());
  }

  FakeAudioDevice* device_;
  std::unique_ptr<DeviceAudioSink> sink_;
};

TEST_F(DeviceAudioSinkTest, TheHeardClockAdvancesWithWhatThePlayerHearsAndStopsOnPause) {
  ASSERT_EQ(sink_->open(kStereo), kStereo);
  EXPECT_DOUBLE_EQ(sink_->lead(), 0.2 + 0.1);  // the device's buffer and a margin
  writeSound(2.0, 1.0);
  EXPECT_EQ(sink_->heardTime(), std::nullopt);  // nothing heard yet: the system timer rules

  EXPECT_EQ(device_->play(0.25), 250u);
  EXPECT_DOUBLE_EQ(*sink_->heardTime(), 2.25);
  EXPECT_EQ(device_->play(0.25), 250u);
  EXPECT_DOUBLE_EQ(*sink_->heardTime(), 2.5);

  // Paused, the feed gives nothing even to a device that still asks.
  sink_->pause(true);
  EXPECT_TRUE(device_->log().paused);
  EXPECT_EQ(device_->play(0.25), 0u);
  EXPECT_DOUBLE_EQ(*sink_->heardTime(), 2.5);

  sink_->pause(false);
  EXPECT_FALSE(device_->log().paused);
  EXPECT_EQ(device_->play(0.25), 250u);
  EXPECT_DOUBLE_EQ(*sink_->heardTime(), 2.75);
  // A device never plays more than it was given.
  EXPECT_EQ(device_->play(5), 250u);
  EXPECT_DOUBLE_EQ(*sink_->heardTime(), 3.0);
}

TEST_F(DeviceAudioSinkTest, ASeekDropsTheQueuedSoundAndTheClockStartsAtTheNewPlace) {
  ASSERT_TRUE(sink_->open(kStereo));
  writeSound(0, 1.0);
  device_->play(0.3);
  sink_->flush();
  EXPECT_EQ(device_->log().discards, 1);
  EXPECT_EQ(sink_->heardTime(), std::nullopt);
  EXPECT_EQ(device_->play(1), 0u);  // nothing of the old place is left to play

  // Sound with a gap in its times: the clock follows the times, not the sample count.
  writeSound(5.0, 0.1);
  writeSound(7.0, 0.1);
  device_->play(0.05);
  EXPECT_DOUBLE_EQ(*sink_->heardTime(), 5.05);
  device_->play(0.1);
  EXPECT_DOUBLE_EQ(*sink_->heardTime(), 7.05);
}

TEST_F(DeviceAudioSinkTest, AFullRingDropsItsOldestSoundWithoutBlocking) {
  ASSERT_TRUE(sink_->open(kStereo));
  // The ring holds twice the lead plus half a second: 1.1 s here. Of 3 s written by a device
  // that took nothing, the last 1.1 s are left: what is due when it starts taking.
  writeSound(0, 3.0);
  EXPECT_EQ(device_->play(0.5), 500u);
  EXPECT_DOUBLE_EQ(*sink_->heardTime(), 2.4);
  EXPECT_EQ(device_->play(5), 600u);
  EXPECT_DOUBLE_EQ(*sink_->heardTime(), 3.0);
}

TEST_F(DeviceAudioSinkTest, TheVolumeReachesSoundQueuedBeforeItWasSet) {
  sink_->setVolume(0.5f);  // before the item opens
  ASSERT_TRUE(sink_->open(kStereo));
  writeSound(0, 1.0);
  EXPECT_EQ(device_->play(0.2), 200u);
  EXPECT_FLOAT_EQ(loudestOfLast(0.2), 0.125f);

  // All of what is left was queued at half volume: the new gain still applies to it.
  sink_->setVolume(0.25f);
  EXPECT_EQ(device_->play(0.2), 200u);
  EXPECT_FLOAT_EQ(loudestOfLast(0.2), 0.0625f);
  sink_->setVolume(0);
  EXPECT_EQ(device_->play(0.2), 200u);
  EXPECT_FLOAT_EQ(loudestOfLast(0.2), 0.0f);
  sink_->setVolume(1);
  EXPECT_EQ(device_->play(0.2), 200u);
  EXPECT_FLOAT_EQ(loudestOfLast(0.2), 0.25f);

  // The gain stays for the next item.
  sink_->setVolume(0.5f);
  sink_->close();
  ASSERT_TRUE(sink_->open(kStereo));
  writeSound(0, 0.2);
  EXPECT_EQ(device_->play(0.2), 200u);
  EXPECT_FLOAT_EQ(loudestOfLast(0.2), 0.125f);
}

TEST_F(DeviceAudioSinkTest, AFailedDeviceLeavesTheClockToTheSystemTimerUntilReopened) {
  ASSERT_TRUE(sink_->open(kStereo));
  writeSound(0, 0.5);
  device_->play(0.1);
  ASSERT_TRUE(sink_->heardTime());

  device_->fail();
  EXPECT_EQ(sink_->heardTime(), std::nullopt);
  writeSound(0.5, 0.5);
  EXPECT_EQ(device_->play(1), 0u);

  // Closing and opening again (the next item) starts the device afresh.
  sink_->close();
  EXPECT_EQ(device_->log().stops, 1);
  ASSERT_TRUE(sink_->open(kStereo));
  EXPECT_EQ(device_->log().starts, 2);
  writeSound(0, 0.5);
  device_->play(0.1);
  EXPECT_DOUBLE_EQ(*sink_->heardTime(), 0.1);
}

}  // namespace
}  // namespace host::player::testing
