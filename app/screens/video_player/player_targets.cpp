/*
 * Turns argument bundles into player screens, so that a caller can open a player without including
 * its class. Each opener moves what its screen needs into a newly made shared view and returns it
 * as a plain ViewRef; nothing is cached, so two calls give two separate screens. The quality list
 * carried by the recorded player's arguments is filled here too.
 */
#include "app/screens/video_player/player_targets.h"

#include <algorithm>

#include "app/screens/video_player/ks_player/ks_player.h"
#include "app/screens/video_player/live_players/live_rewind_video_player_screen.h"
#include "app/screens/video_player/live_players/live_video_player_screen.h"
#include "app/screens/video_player/live_players/live_youtube_player.h"
#include "app/screens/video_player/live_players/web_live_players.h"
#include "app/screens/video_player/quorvel_recorded_player.h"
#include "app/screens/video_player/recorded_video_player.h"
#include "app/screens/video_player/web_view_player.h"
#include "app/screens/video_player/youtube_player.h"

namespace app {

// A plain scan from the front, as the list must keep its order. With 720p and 480p stored, a new
// 720p link overwrites the first entry in place and the order stays 720p, 480p. The match is
// exact: "720p" and "720P" are two entries.
void putQuality(QualityMap& map, const std::string& quality, const std::string& link) {
  auto found = std::find_if(map.begin(), map.end(), [&](const auto& entry) { return entry.first == quality; });
  if (found != map.end())
    found->second = link;
  else
    map.emplace_back(quality, link);
}

engine::ViewRef RecordedVideoPlayer(RecordedVideoPlayerArgs args) { return std::make_shared<class RecordedVideoPlayer>(std::move(args)); }
// The real screens share their openers' names; the class is named by its elaborated form.
engine::ViewRef QuorvelRecordedPlayer(QuorvelRecordedPlayerArgs args) { return std::make_shared<class QuorvelRecordedPlayer>(std::move(args)); }
engine::ViewRef WebViewPlayer(WebViewPlayerArgs args) { return std::make_shared<class WebViewPlayer>(std::move(args)); }
engine::ViewRef PlayerOneYoutube(PlayerOneYoutubeArgs args) {
  return std::make_shared<class PlayerOneYoutube>(std::move(args.url), std::move(args.title));
}
engine::ViewRef KSPLayer(KSPLayerArgs args) { return std::make_shared<class KSPLayer>(std::move(args)); }
// The live openers unwrap the model, so a field added to LivePlayerArgs reaches no screen until it
// is passed on here.
engine::ViewRef NewLivePlayer(LivePlayerArgs args) { return std::make_shared<class NewLivePlayer>(std::move(args.model)); }
engine::ViewRef LiveRewindVideoPlayerScreen(LivePlayerArgs args) { return std::make_shared<class LiveRewindVideoPlayerScreen>(std::move(args.model)); }
engine::ViewRef LiveVideoPlayerScreen(LivePlayerArgs args) { return std::make_shared<class LiveVideoPlayerScreen>(std::move(args.model)); }
engine::ViewRef LiveYoutubePlayer(LivePlayerArgs args) { return std::make_shared<class LiveYoutubePlayer>(std::move(args.model)); }
engine::ViewRef QuorvelLivePlayer(LivePlayerArgs args) { return std::make_shared<class QuorvelLivePlayer>(std::move(args.model)); }

}  // namespace app
