/*
 * Registers one player component in two forms: players with pictures plus the view that shows
 * them, and players for sound alone. Both come from makePlayers and differ in the channel name and
 * the flag given to every HostedPlayer.
 */
#include "host/media/player_plugins.h"

#include "engine/media/media_channels.h"
#include "host/media/video_surface.h"

namespace host::media {

namespace {

std::shared_ptr<PlayerPlugin> makePlayers(const char* kind, bool withVideo, engine::BinaryMessenger& messenger) {
  // The lambda keeps messenger by reference and kind as a bare pointer, so both must outlive the
  // plugin.
  return std::make_shared<PlayerPlugin>(kind, messenger, [kind, withVideo, &messenger](std::int64_t id) {
    return std::make_shared<HostedPlayer>(id, kind, withVideo, messenger);
  });
}

}  // namespace

void VideoPlayerPlugin::registerWith(engine::PluginRegistrar& registrar) {
  auto plugin = makePlayers(engine::media::kVideoPlayerChannel, true, registrar.messenger());
  // VideoViewFactory holds the plugin weakly, so the view factory alone would not keep the players
  // alive.
  registrar.registerViewFactory(engine::media::kVideoViewType, std::make_unique<VideoViewFactory>(plugin));
  registrar.addPlugin(plugin);
}

void AudioPlayerPlugin::registerWith(engine::PluginRegistrar& registrar) {
  registrar.addPlugin(makePlayers(engine::media::kAudioPlayerChannel, false, registrar.messenger()));
}

}  // namespace host::media
