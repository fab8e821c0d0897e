#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/fake_event_loop.h"
#include "host/player/loop_poster.h"
#include "host/player/player.h"
#include "tests/host/player/test_media.h"

namespace host::player::testing {

// Records what the player showed, with the real instant of each frame.
class RecordingSink final : public VideoSink {
 public:
  struct Shown {
    double pts;
    int width;
    int height;
    std::chrono::steady_clock::time_point at;
  };

  void present(const VideoFrame& frame) override {
    std::lock_guard lock(mutex_);
    shown_.push_back({frame.pts, frame.width, frame.height, std::chrono::steady_clock::now()});
  }
  std::vector<Shown> shown() const {
    std::lock_guard lock(mutex_);
    return shown_;
  }
  std::size_t count() const {
    std::lock_guard lock(mutex_);
    return shown_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Shown> shown_;
};

inline PlayerOptions fastOptions() {
  return {.clock = ClockMode::asFastAsPossible};
}

inline Resource resourceFor(const std::string& url, const std::string& referer = MediaServer::kReferer) {
  return {.name = "clip", .definitions = {{.url = url, .label = "Default", .options = {.referer = referer}}}};
}

// One player on a fake loop, with what it reported.
class PlayerHarness : public ::testing::Test {
 protected:
  void SetUp() override { media_ = &TestMedia::get(); }
  // Before any server of a derived fixture goes, so that it sees its connections closed.
  void TearDown() override { player_.reset(); }

  // Sound goes to `audio`, or to the silent sink `audio_` when none is given.
  Player& makePlayer(PlayerOptions options = fastOptions(), std::shared_ptr<AudioSink> audio = nullptr) {
    if (!audio) audio = audio_;
    player_ = std::make_unique<Player>(options, postTo(loop_), PlayerOutputs{.video = sink_, .audio = std::move(audio)});
    player_->setListener([this](const PlayerEvent& event) {
      if (auto* changed = std::get_if<StateChanged>(&event)) states_.push_back(changed->state);
      if (std::holds_alternative<TimeChanged>(event)) ++timeReports_;
      if (auto* opened = std::get_if<ItemOpened>(&event)) opened_ = *opened;
    });
    return *player_;
  }

  // Runs the loop (waiting for the player's threads, never moving the fake clock) until
  // `done` holds.
  bool waitFor(const std::function<bool()>& done) { return loop_.runUntil(done, std::chrono::seconds(20)); }
  // Like waitFor, but also asks `done` between the player's reports, for conditions that the
  // test itself moves on (a device it plays by hand).
  bool pollFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (loop_.runUntil(done, std::chrono::milliseconds(5))) return true;
    }
    return false;
  }
  bool waitForState(PlaybackState state) {
    return waitFor([&] { return player_->state() == state; });
  }
  // Seeks and waits for the completion.
  std::optional<bool> seekAndWait(double seconds) {
    std::optional<bool> result;
    player_->seek(seconds, [&](bool finished) { result = finished; });
    if (!waitFor([&] { return result.has_value(); })) return std::nullopt;
    return result;
  }

  engine::FakeEventLoop loop_;
  const TestMedia* media_ = nullptr;
  std::shared_ptr<RecordingSink> sink_ = std::make_shared<RecordingSink>();
  std::shared_ptr<SilentAudioSink> audio_ = std::make_shared<SilentAudioSink>();
  std::unique_ptr<Player> player_;
  std::vector<PlaybackState> states_;
  int timeReports_ = 0;
  std::optional<ItemOpened> opened_;
};

}  // namespace host::player::testing
