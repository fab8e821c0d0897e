#pragma once

#include <optional>
#include <string>

#include "app/screens/video_player/live_players/live_rewind_video_player_screen.h"
#include "app/screens/video_player/live_players/live_video_player_screen.h"
#include "app/screens/video_player/live_players/live_youtube_player.h"
#include "app/screens/video_player/live_players/web_live_players.h"
#include "app/screens/video_player/player_targets.h"
#include "app/config/flavor_config.h"
#include "app/models/auth/sign_in_data.h"
#include "app/storage/local_repo.h"
#include "devserver/dev_server.h"
#include "devserver/rtdb/tokens.h"
#include "engine/testing/view_tester.h"
#include "platform/firebase/auth/firebase_auth.h"
#include "platform/firebase/database/firebase_database.h"

namespace app::testing {

// The edition's database app signed in as the student `uid` (also the stored user), so that
// the live players can mark a viewer.
inline void signInToTheDatabase(engine::FakeEventLoop& loop, devserver::DevServer& server, const std::string& uid) {
  using namespace platform::firebase;
  auto wait = [&loop](auto future) {
    EXPECT_TRUE(loop.runUntil([&] { return future.isReady(); }));
    return future.get();
  };
  FirebaseApp::resetForTesting();
  FirebaseOptions options{.apiKey = "sample-api-key", .appId = "1:1:web:1", .projectId = "brightfen-dev"};
  auto* app = wait(FirebaseApp::initializeApp(FlavorConfig::instance().alias, options));
  auto& auth = FirebaseAuth::instanceFor(*app);
  auth.setServiceUrl(server.rootUrl() + "identity/");
  const auto identity = devserver::rtdb::IdentitySettings::load(devserver::DataStore(devserver::DevServerOptions::defaultDataDir()));
  wait(auth.signInWithCustomToken(devserver::rtdb::issueCustomToken(uid, identity, false)));
  FlavorConfig::instance().firebaseUrl = server.rootUrl() + "rtdb/";
  models::SignInData user;
  user.userid = uid;
  user.name = "Asha";
  wait(storage::LocalRepo().setUserData(user));
}

// The live player on screen, whichever it is, with the model it was opened with.
struct OpenedLivePlayer {
  std::string target;
  models::LiveVideoPlayerModel model;
};

template <class Screen>
std::optional<OpenedLivePlayer> openedAs(engine::ViewTester& tester, const char* name) {
  auto found = tester.all(engine::find::byType<Screen>());
  if (found.empty()) return std::nullopt;
  return OpenedLivePlayer{name, static_cast<const Screen&>(found.front()->view()).model};
}

inline std::optional<OpenedLivePlayer> openedLivePlayer(engine::ViewTester& tester) {
  auto pending = tester.all(engine::find::byType<PendingPlayer<LivePlayerArgs>>());
  if (!pending.empty()) {
    const auto& player = static_cast<const PendingPlayer<LivePlayerArgs>&>(pending.front()->view());
    return OpenedLivePlayer{player.target, player.args.model};
  }
  if (auto player = openedAs<class LiveVideoPlayerScreen>(tester, "LiveVideoPlayerScreen")) return player;
  if (auto player = openedAs<class LiveRewindVideoPlayerScreen>(tester, "LiveRewindVideoPlayerScreen")) return player;
  if (auto player = openedAs<class NewLivePlayer>(tester, "NewLivePlayer")) return player;
  if (auto player = openedAs<class QuorvelLivePlayer>(tester, "QuorvelLivePlayer")) return player;
  return openedAs<class LiveYoutubePlayer>(tester, "LiveYoutubePlayer");
}

}  // namespace app::testing
