#pragma once

#include "engine/qt/plugin_registrar.h"
#include "host/media/hosted_player.h"
#include "host/media/hosted_plugin.h"

namespace host::media {

using PlayerPlugin = HostedPlugin<HostedPlayer>;

// The app's video players and the view that shows their pictures (kVideoViewType).
struct VideoPlayerPlugin {
  static void registerWith(engine::PluginRegistrar& registrar);
};

// The app's sound players: the same component without pictures; they play on whatever the
// window shows until the app disposes of them.
struct AudioPlayerPlugin {
  static void registerWith(engine::PluginRegistrar& registrar);
};

}  // namespace host::media
