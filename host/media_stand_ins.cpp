#include "host/media_stand_ins.h"

#include "engine/media/media_channels.h"
#include "engine/qt/lazy_plugin.h"
#include "host/ksplayer/ks_player_view_type.h"
#include "host/media/media_module.h"

namespace host {

namespace {

void registerFromMediaModule(engine::PluginRegistrar& registrar, std::vector<std::string> channels,
                             std::vector<std::string> viewTypes) {
  engine::registerLazily(registrar, {.module = media::kMediaModule,
                                     .lookupSymbol = media::kMediaLookup,
                                     .channels = std::move(channels),
                                     .viewTypes = std::move(viewTypes)});
}

}  // namespace

// Claims the same channel and view type that VideoPlayerPlugin::registerWith serves, so the two
// lists have to change together.
void registerVideoPlayersLazily(engine::PluginRegistrar& registrar) {
  registerFromMediaModule(registrar, {engine::media::kVideoPlayerChannel}, {engine::media::kVideoViewType});
}

void registerAudioPlayersLazily(engine::PluginRegistrar& registrar) {
  registerFromMediaModule(registrar, {engine::media::kAudioPlayerChannel}, {});
}

void registerRecordersLazily(engine::PluginRegistrar& registrar) {
  registerFromMediaModule(registrar, {engine::media::kAudioRecorderChannel}, {});
}

void registerPlayerViewsLazily(engine::PluginRegistrar& registrar) { registerFromMediaModule(registrar, {}, {kKSPLayerViewType}); }

}  // namespace host
