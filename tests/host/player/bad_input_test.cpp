/*
 * Gives the player items it cannot open and checks that each ends in the failed state with a
 * message, a console line and a player that still works. The cases sit in a table whose rows
 * become parameterised tests, each building its address from the test media and a local server. A
 * separate test uses the server's count of refused requests to check that the referer goes out
 * with an HLS item's requests.
 */
#include <gtest/gtest.h>

#include "tests/host/player/player_harness.h"

namespace host::player::testing {
namespace {

struct BadInput {
  const char* name;
  // A function rather than a string, since the table is built before main while the server's
  // address is known only once a test has made one. Only lambdas without captures convert to this
  // pointer.
  std::string (*address)(const TestMedia&, const MediaServer&);
  std::string referer = MediaServer::kReferer;
  // Index into the item's definitions. resourceFor makes exactly one, so 0 is valid and 1 is
  // already out of range.
  std::size_t definition = 0;
  friend void PrintTo(const BadInput& input, std::ostream* out) { *out << input.name; }
};

const BadInput kBadInputs[] = {
    {"MissingFile", [](const TestMedia& m, const MediaServer&) { return (m.dir / "absent.mp4").string(); }},
    {"UnreachableAddress", [](const TestMedia&, const MediaServer&) { return std::string("http://127.0.0.1:1/clip.mp4"); }},
    {"NotMedia", [](const TestMedia& m, const MediaServer&) { return m.notMedia().string(); }},
    {"TruncatedMp4", [](const TestMedia& m, const MediaServer&) { return m.truncatedMp4().string(); }},
    {"NotMediaOverHttp", [](const TestMedia&, const MediaServer& s) { return s.url("notes.txt"); }},
    {"NoReferer", [](const TestMedia&, const MediaServer& s) { return s.url("master.m3u8"); }, ""},
    {"WrongReferer", [](const TestMedia&, const MediaServer& s) { return s.url("clip.mp4"); }, "https://elsewhere.test/"},
    {"RefererWithLineBreak", [](const TestMedia&, const MediaServer& s) { return s.url("clip.mp4"); },
     std::string(MediaServer::kReferer) + "\r\nX-Injected: 1"},
    {"NoSuchDefinition", [](const TestMedia& m, const MediaServer&) { return m.mp4().string(); }, MediaServer::kReferer, 1},
};

class PlayerBadInputTest : public PlayerHarness, public ::testing::WithParamInterface<BadInput> {
 protected:
  MediaServer server_{TestMedia::get().dir};
};

TEST_P(PlayerBadInputTest, EndsInTheFailedStateWithAConsoleLine) {
  const BadInput& input = GetParam();
  Player& player = makePlayer();
  ::testing::internal::CaptureStderr();
  player.setResource(resourceFor(input.address(*media_, server_), input.referer), input.definition, true);
  const bool failed = waitForState(PlaybackState::failed);
  // Fetched before the assertion below: a failing ASSERT leaves the test at once, and stderr would
  // stay captured.
  const std::string console = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(failed) << "state " << toString(player.state());

  EXPECT_FALSE(player.errorMessage().empty());
  // The message must follow the prefix directly, so the console and errorMessage() have to agree
  // word for word.
  EXPECT_NE(console.find("[player] " + player.errorMessage()), std::string::npos) << console;
  EXPECT_NE(console.find("[player] "), std::string::npos);
  EXPECT_EQ(player.currentTime(), 0);

  // The player stays usable: a seek answers false, a good item plays.
  EXPECT_EQ(seekAndWait(1.0), false);
  // Goes to the same player without a reset, so setResource itself has to lead out of the failed
  // state.
  player.setResource(resourceFor(media_->mp4().string()), 0, true);
  EXPECT_TRUE(waitForState(PlaybackState::finished));
}

INSTANTIATE_TEST_SUITE_P(Inputs, PlayerBadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerRefererTest, EveryRequestOfAnHlsItemCarriesTheReferer) {
  // The server refuses requests without it, so a played HLS item means every playlist and
  // segment request had it; the count makes sure the server really checks.
  MediaServer server(TestMedia::get().dir);
  engine::FakeEventLoop loop;
  // Declared last and so destroyed first, while the loop it posts to and the server it reads from
  // still exist.
  Player player(fastOptions(), postTo(loop));
  player.setResource(resourceFor(server.url("master.m3u8")), 0, true);
  ASSERT_TRUE(loop.runUntil([&] { return player.state() == PlaybackState::finished; })) << player.errorMessage();
  EXPECT_EQ(server.refused(), 0);

  // The same server and playlist with an empty referer. The count was still 0 above, so refusals
  // seen below come from this item.
  player.setResource(resourceFor(server.url("master.m3u8"), ""), 0, true);
  ASSERT_TRUE(loop.runUntil([&] { return player.state() == PlaybackState::failed; }));
  EXPECT_GT(server.refused(), 0);
}

}  // namespace
}  // namespace host::player::testing
