/*
 * Finds whichever live player is on screen and returns its name with a copy of its model, so tests
 * can check the choice of player and its inputs together. It also adapts the database sign-in to
 * the fake loop.
 */
#pragma once

#include <optional>
#include <string>

#include "app/screens/video_player/live_players/live_rewind_video_player_screen.h"
#include "app/screens/video_player/live_players/live_video_player_screen.h"
#include "app/screens/video_player/live_players/live_youtube_player.h"
#include "app/screens/video_player/live_players/web_live_players.h"
#include "app/screens/video_player/player_targets.h"
#include "devserver/dev_server.h"
#include "tests/app/firebase/database_sign_in.h"
#include "engine/testing/view_tester.h"

namespace app::testing {

// As the session leaves it, on the fake loop.
inline void signInToTheDatabase(engine::FakeEventLoop& loop, devserver::DevServer& server, const std::string& uid) {
  // Passing a callable selects the other overload, so this does not call itself.
  signInToTheDatabase([&loop](std::function<bool()> done) { return loop.runUntil(done); }, server, uid);
}

// The live player on screen, whichever it is, with the model it was opened with.
struct OpenedLivePlayer {
  std::string target;
  models::LiveVideoPlayerModel model;
};

// Works for screens whose view has a model member. The model is copied, so the result outlives the
// screen.
template <class Screen>
std::optional<OpenedLivePlayer> openedAs(engine::ViewTester& tester, const char* name) {
  auto found = tester.all(engine::find::byType<Screen>());
  if (found.empty()) return std::nullopt;
  return OpenedLivePlayer{name, static_cast<const Screen&>(found.front()->view()).model};
}

inline std::optional<OpenedLivePlayer> openedLivePlayer(engine::ViewTester& tester) {
  // The first match wins. The class keyword names the type even where a function shares its name.
  if (auto player = openedAs<class LiveVideoPlayerScreen>(tester, "LiveVideoPlayerScreen")) return player;
  if (auto player = openedAs<class LiveRewindVideoPlayerScreen>(tester, "LiveRewindVideoPlayerScreen")) return player;
  if (auto player = openedAs<class NewLivePlayer>(tester, "NewLivePlayer")) return player;
  if (auto player = openedAs<class QuorvelLivePlayer>(tester, "QuorvelLivePlayer")) return player;
  return openedAs<class LiveYoutubePlayer>(tester, "LiveYoutubePlayer");
}

}  // namespace app::testing
