/*
 * Plays a short generated clip through the whole player and checks states, times and the exact
 * frames shown, from files and over HTTP. The harness runs a fake event loop until a condition
 * holds, while a recording sink notes each frame with the instant it arrived. Most tests let the
 * clock run as fast as possible; one uses real time to check that frames are not early. Others
 * cover overlapping seeks, restarting after the end and opening on demand. Two compare thread
 * counts around the player's life, which shows that destroying it ends its threads.
 */
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>

#include "tests/host/player/player_harness.h"

namespace host::player::testing {
namespace {

struct Source {
  const char* name;
  // Address of the item: a local path, or a path on the loopback server.
  std::string (*address)(const TestMedia&, const MediaServer&);
  friend void PrintTo(const Source& source, std::ostream* out) { *out << source.name; }
};

const Source kSources[] = {
    {"Mp4File", [](const TestMedia& m, const MediaServer&) { return m.mp4().string(); }},
    {"MpegTsFile", [](const TestMedia& m, const MediaServer&) { return m.ts().string(); }},
    {"HlsMasterFile", [](const TestMedia& m, const MediaServer&) { return m.hlsMaster().string(); }},
    {"Mp4OverHttp", [](const TestMedia&, const MediaServer& s) { return s.url("clip.mp4"); }},
    {"HlsOverHttp", [](const TestMedia&, const MediaServer& s) { return s.url("master.m3u8"); }},
};

class PlayerPlaysTest : public PlayerHarness, public ::testing::WithParamInterface<Source> {
 protected:
  // Passes both the media and the server, and each row of the table uses the one it needs; file
  // sources therefore get a server too.
  std::string address() { return GetParam().address(*media_, server_); }
  MediaServer server_{TestMedia::get().dir};
};

TEST_P(PlayerPlaysTest, PlaysToTheEndReportingDurationAndTime) {
  Player& player = makePlayer();
  player.setResource(resourceFor(address()), 0, true);
  ASSERT_TRUE(waitForState(PlaybackState::finished)) << player.errorMessage();

  // The first state reported is playing: with autoplay on, no paused or other state may be
  // reported before it.
  EXPECT_EQ(states_.front(), PlaybackState::playing);
  ASSERT_TRUE(opened_);
  EXPECT_NEAR(opened_->duration, TestMedia::kDuration, 0.1);
  EXPECT_EQ(opened_->width, 320);
  EXPECT_TRUE(opened_->hasAudio);
  EXPECT_NEAR(player.duration(), TestMedia::kDuration, 0.1);
  // At the end the time is exactly the duration, not the start of the last frame, which lies one
  // frame length earlier.
  EXPECT_DOUBLE_EQ(player.currentTime(), player.duration());
  EXPECT_GT(timeReports_, 4);
  EXPECT_GT(audio_->samplesConsumed(), 44100 * 2);

  // Every frame, in order, none lost at the end of the stream.
  const auto shown = sink_->shown();
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(TestMedia::kFrames));
  EXPECT_NEAR(shown.front().pts, 0, 1e-3);
  for (std::size_t i = 1; i < shown.size(); ++i) {
    // An even gap between neighbours rules out lost, repeated and swapped frames at once; a lost
    // one would double the gap.
    EXPECT_NEAR(shown[i].pts - shown[i - 1].pts, TestMedia::kFrameLength, 1e-3) << "frame " << i;
  }
  EXPECT_EQ(shown.back().height, 240);
}

TEST_P(PlayerPlaysTest, SeeksExactlyWhilePausedThenPlaysOn) {
  Player& player = makePlayer({.autoplay = false, .clock = ClockMode::asFastAsPossible});
  player.setResource(resourceFor(address()), 0, true);
  // Waits for the state and the first frame together, so that the frame counts below start from
  // exactly one.
  ASSERT_TRUE(waitFor([&] { return player.state() == PlaybackState::paused && sink_->count() == 1; }))
      << player.errorMessage();
  EXPECT_EQ(player.currentTime(), 0);

  // The frame on screen at 1.5 s is the one that started at 1.48 s, though the keyframe is at 0.
  ASSERT_EQ(seekAndWait(1.5), true);
  EXPECT_EQ(player.state(), PlaybackState::paused);
  EXPECT_DOUBLE_EQ(player.currentTime(), 1.5);
  ASSERT_EQ(sink_->count(), 2u);
  // Frames start every 0.04 s, so the one starting at 1.48 s stays up until 1.52 s and covers 1.5
  // s.
  EXPECT_NEAR(sink_->shown().back().pts, 1.48, 1e-3);

  // Paused means paused: the next seek shows exactly one more frame.
  ASSERT_EQ(seekAndWait(2.5), true);
  // One frame from opening and one from each of the two seeks.
  ASSERT_EQ(sink_->count(), 3u);
  EXPECT_NEAR(sink_->shown().back().pts, 2.48, 1e-3);

  player.play();
  EXPECT_EQ(player.state(), PlaybackState::playing);
  ASSERT_TRUE(waitForState(PlaybackState::finished));
  const auto shown = sink_->shown();
  // The frame at 2.48 s is already on screen, so playback goes on with the next: (2.96 - 2.52) /
  // 0.04 + 1 = 12 frames.
  EXPECT_EQ(shown.size(), 3u + 12u);  // 2.52 … 2.96
  EXPECT_NEAR(shown.back().pts, 2.96, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Sources, PlayerPlaysTest, ::testing::ValuesIn(kSources),
                         [](const auto& info) { return std::string(info.param.name); });

class PlayerTest : public PlayerHarness {};

TEST_F(PlayerTest, ALaterSeekOrAResetCompletesTheEarlierSeekWithFalse) {
  Player& player = makePlayer({.autoplay = false, .clock = ClockMode::asFastAsPossible});
  player.setResource(resourceFor(media_->mp4().string()), 0, true);
  ASSERT_TRUE(waitForState(PlaybackState::paused));

  std::vector<std::pair<int, bool>> completions;
  player.seek(1.0, [&](bool finished) { completions.emplace_back(1, finished); });
  // Issued without running the loop in between, so it overtakes the first seek while that one is
  // still pending.
  player.seek(2.0, [&](bool finished) { completions.emplace_back(2, finished); });
  EXPECT_EQ(player.state(), PlaybackState::seeking);
  ASSERT_TRUE(waitFor([&] { return completions.size() == 2; }));
  // The order matters as well: the overtaken seek reports false before the later one reports true.
  EXPECT_EQ(completions, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}}));
  EXPECT_DOUBLE_EQ(player.currentTime(), 2.0);

  player.seek(0.5, [&](bool finished) { completions.emplace_back(3, finished); });
  // State, time and resource are checked straight after the call and so must change within it; the
  // completion of the dropped seek may still arrive through the loop.
  player.reset();
  EXPECT_EQ(player.state(), PlaybackState::stopped);
  EXPECT_EQ(player.currentTime(), 0);
  EXPECT_FALSE(player.resource());
  ASSERT_TRUE(waitFor([&] { return completions.size() == 3; }));
  EXPECT_EQ(completions.back(), std::make_pair(3, false));
}

TEST_F(PlayerTest, SeekingPastTheEndFinishesAndPlayAfterTheEndStartsOver) {
  Player& player = makePlayer();
  player.setResource(resourceFor(media_->mp4().string()), 0, true);
  ASSERT_TRUE(waitForState(PlaybackState::finished));
  const std::size_t firstRun = sink_->count();

  EXPECT_EQ(seekAndWait(99), true);  // clamped to the duration
  ASSERT_TRUE(waitForState(PlaybackState::finished));
  EXPECT_DOUBLE_EQ(player.currentTime(), player.duration());

  player.play();
  // The state alone would not do, as the player was already finished before play(). The count
  // condition means at least twice the first run: after 75 frames it waits for 150.
  ASSERT_TRUE(waitFor([&] { return player.state() == PlaybackState::finished && sink_->count() > firstRun * 2 - 1; }));
  // Exactly double, so the clamped seek to the end showed no frame of its own.
  EXPECT_EQ(sink_->count(), firstRun * 2);
}

TEST_F(PlayerTest, WithoutStartTheItemOpensOnPlay) {
  Player& player = makePlayer();
  player.setResource(resourceFor(media_->mp4().string()), 0, false);
  // Lets everything already posted run, so that an item opened by mistake would have a chance to
  // show up in the checks below.
  loop_.runUntilIdle();
  EXPECT_EQ(player.state(), PlaybackState::idle);
  EXPECT_FALSE(opened_);
  EXPECT_EQ(player.definition()->label, "Default");

  // Empty until the completion runs, which tells "not called yet" apart from "called with false".
  std::optional<bool> early;
  player.seek(1.0, [&](bool finished) { early = finished; });
  ASSERT_TRUE(waitFor([&] { return early.has_value(); }));
  EXPECT_FALSE(*early);  // nothing open to seek in

  player.play();
  ASSERT_TRUE(waitForState(PlaybackState::finished));
}

// The threads of this process: Linux keeps one entry per thread in this directory. Names starting
// with a dot are skipped, which leaves out "." and "..". Gives 0 when the directory cannot be
// opened.
std::size_t threadCount() {
  std::size_t count = 0;
  if (DIR* tasks = ::opendir("/proc/self/task")) {
    while (const dirent* entry = ::readdir(tasks)) count += entry->d_name[0] != '.';
    ::closedir(tasks);
  }
  return count;
}

// Real time, the default clock.
TEST_F(PlayerTest, ShowsFramesNoEarlierThanTheirTimeAndStopsCleanlyWhilePlaying) {
  // Taken before the player exists, so a higher count later is due to the player.
  const std::size_t before = threadCount();
  Player& player = makePlayer(PlayerOptions{});
  player.setResource(resourceFor(media_->mp4().string()), 0, true);
  ASSERT_TRUE(waitFor([&] { return player.state() == PlaybackState::playing && sink_->count() >= 8; }));
  EXPECT_GT(threadCount(), before);

  const auto shown = sink_->shown();
  for (std::size_t i = 1; i < shown.size(); ++i) {
    const double elapsed = std::chrono::duration<double>(shown[i].at - shown[0].at).count();
    // Measured from the first frame: one whose time is 0.2 s later may appear after 0.195 s at the
    // earliest. Only earliness fails here; a late frame passes.
    EXPECT_GE(elapsed, shown[i].pts - shown[0].pts - 0.005) << "frame " << i << " shown early";
  }
  // Confirms that the clip is still running, so the destruction below really interrupts playback.
  EXPECT_LT(player.currentTime(), TestMedia::kDuration);

  player_.reset();
  // Read at once, without waiting, so the destructor must have joined its threads before it
  // returned.
  EXPECT_EQ(threadCount(), before);
}

TEST_F(PlayerTest, DestroyingThePlayerAbortsABlockedNetworkOpen) {
  MediaServer server(media_->dir);
  // Counted after the server is made, so threads it starts on construction are part of the
  // baseline.
  const std::size_t before = threadCount();
  Player& player = makePlayer();
  player.setResource(resourceFor(server.url("stall/clip.mp4")), 0, true);
  // Makes sure the request has reached the server and hangs there; otherwise the player could be
  // destroyed before its open had blocked.
  ASSERT_TRUE(server.waitForStalledRequest());
  loop_.runUntilIdle();
  EXPECT_EQ(player.state(), PlaybackState::idle);

  // Done here rather than left to TearDown, which runs after the local server is gone: the open
  // must be ended by the player, not by a closing connection.
  player_.reset();
  EXPECT_EQ(threadCount(), before);
}

}  // namespace
}  // namespace host::player::testing
