#include "app/screens/video_player/player_targets.h"

#include <algorithm>

#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"

namespace app {

void putQuality(QualityMap& map, const std::string& quality, const std::string& link) {
  auto found = std::find_if(map.begin(), map.end(), [&](const auto& entry) { return entry.first == quality; });
  if (found != map.end())
    found->second = link;
  else
    map.emplace_back(quality, link);
}

template <class Args>
engine::ViewRef PendingPlayer<Args>::build(engine::BuildContext&) const {
  return CustomScaffold({.body = NoData(), .title = target});
}

template class PendingPlayer<RecordedVideoPlayerArgs>;
template class PendingPlayer<KSPLayerArgs>;
template class PendingPlayer<QuorvelRecordedPlayerArgs>;
template class PendingPlayer<WebViewPlayerArgs>;
template class PendingPlayer<PlayerOneYoutubeArgs>;
template class PendingPlayer<LivePlayerArgs>;

namespace {
template <class Args>
engine::ViewRef pending(const char* target, Args args) {
  return std::make_shared<PendingPlayer<Args>>(target, std::move(args));
}
}  // namespace

engine::ViewRef RecordedVideoPlayer(RecordedVideoPlayerArgs args) { return pending("RecordedVideoPlayer", std::move(args)); }
engine::ViewRef KSPLayer(KSPLayerArgs args) { return pending("KSPLayer", std::move(args)); }
engine::ViewRef QuorvelRecordedPlayer(QuorvelRecordedPlayerArgs args) { return pending("QuorvelRecordedPlayer", std::move(args)); }
engine::ViewRef WebViewPlayer(WebViewPlayerArgs args) { return pending("WebViewPlayer", std::move(args)); }
engine::ViewRef PlayerOneYoutube(PlayerOneYoutubeArgs args) { return pending("PlayerOneYoutube", std::move(args)); }
engine::ViewRef NewLivePlayer(LivePlayerArgs args) { return pending("NewLivePlayer", std::move(args)); }
engine::ViewRef LiveRewindVideoPlayerScreen(LivePlayerArgs args) { return pending("LiveRewindVideoPlayerScreen", std::move(args)); }
engine::ViewRef LiveVideoPlayerScreen(LivePlayerArgs args) { return pending("LiveVideoPlayerScreen", std::move(args)); }
engine::ViewRef LiveYoutubePlayer(LivePlayerArgs args) { return pending("LiveYoutubePlayer", std::move(args)); }
engine::ViewRef QuorvelLivePlayer(LivePlayerArgs args) { return pending("QuorvelLivePlayer", std::move(args)); }

}  // namespace app
