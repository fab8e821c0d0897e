/*
 * Checks how the live players derive what they load, through static functions that need no window.
 * The tests cover the query cut from certain stream addresses, the hosted page's address and
 * cookie, and the embed page's address. Only the last depends on shared settings, which it
 * installs before asking for the address.
 */
#include <gtest/gtest.h>

#include "app/config/edition_settings.h"
#include "app/screens/video_player/live_players/live_video_player_screen.h"
#include "app/screens/video_player/live_players/web_live_players.h"

namespace app {
namespace {

TEST(LivePlayerRules, OnlyTheStreamHostsLivePagesLoseTheirQuery) {
  struct Case {
    const char* url;
    const char* played;
  } cases[] = {{"https://h/liveclasses/a.m3u8?t=1&u=2", "https://h/liveclasses/a.m3u8"},
               {"https://h/browserliveplay/a?x", "https://h/browserliveplay/a"},
               {"https://h/liveclasslowdelay/a.m3u8?x", "https://h/liveclasslowdelay/a.m3u8"},
               {"https://h/LiveClasses/a.m3u8?t=1", "https://h/LiveClasses/a.m3u8?t=1"},  // the words are case-sensitive
               {"https://h/stream/a.m3u8?t=1", "https://h/stream/a.m3u8?t=1"},
               {"https://h/liveclasses/a.m3u8", "https://h/liveclasses/a.m3u8"}};
  for (const auto& c : cases) EXPECT_EQ(LiveVideoPlayerScreen::playedAddress(c.url), c.played) << c.url;
}

TEST(LivePlayerRules, TheHostedPageIsItsAddressAndTokenWithACookieForItsHostAndPath) {
  models::LiveVideoPlayerModel model{.videoPlayerUrl = "https://live.example.com:8443/player/room?x=1",
                                     .videoPlayerToken = "&token=abc",
                                     .cookieValue = "v1",
                                     .cookieKey = "session"};
  EXPECT_EQ(QuorvelLivePlayer::pageAddress(model), "https://live.example.com:8443/player/room?x=1&token=abc");
  // The cookie's domain leaves out the port 8443, and its path stops before the query.
  EXPECT_EQ(QuorvelLivePlayer::pageCookie(model),
            (engine::WebCookie{.name = "session", .value = "v1", .domain = "live.example.com", .path = "/player/room"}));

  model.videoPlayerToken = "";
  model.cookieKey.reset();
  model.cookieValue.reset();
  EXPECT_EQ(QuorvelLivePlayer::pageAddress(model), "https://live.example.com:8443/player/room?x=1");
  const auto cookie = QuorvelLivePlayer::pageCookie(model);
  // An absent key or value becomes the text "null"; the cookie is still built.
  EXPECT_EQ(cookie.name, "null");
  EXPECT_EQ(cookie.value, "null");
}

TEST(LivePlayerRules, TheEmbedPageTakesTheStreamAsOneQueryValue) {
  EditionSettings settings;
  settings.streamEmbedHost = "https://stream.example.com/";
  EditionSettings::install(settings);
  // The stream's own "?" and "&" are percent-encoded, so "x=1&y=2" stays inside url as
  // "x%3D1%26y%3D2" and only the plain "&" starts a new parameter. The host's closing slash is not
  // doubled before "embed".
  EXPECT_EQ(NewLivePlayer::embedAddress("https://h/TimeShift/a.m3u8?x=1&y=2"),
            "https://stream.example.com/embed?url=https%3A%2F%2Fh%2FTimeShift%2Fa.m3u8%3Fx%3D1%26y%3D2&disable_ios=1");
}

}  // namespace
}  // namespace app
