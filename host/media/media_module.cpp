/*
 * Finds a media plug-in's registration function by name in a fixed table, so a single C function
 * gives access to all of them.
 */
#include "host/media/media_module.h"

#include <string_view>

#include "host/ksplayer/ks_player_view_factory.h"
#include "host/media/hosted_recorder.h"
#include "host/media/player_plugins.h"

extern "C" engine::PluginRegistration brightfen_media_plugin(const char* key) {
  using Entry = std::pair<std::string_view, engine::PluginRegistration>;
  static constexpr Entry kPlugins[] = {
      {"AudioPlayerPlugin", &host::media::AudioPlayerPlugin::registerWith},
      {"KsPlayerViewPlugin", &host::KsPlayerViewPlugin::registerWith},
      {"AudioRecorderPlugin", &host::media::AudioRecorderPlugin::registerWith},
      {"VideoPlayerPlugin", &host::media::VideoPlayerPlugin::registerWith},
      {"KSPlayerPlugin", &host::registerApplicationPlayerView},
  };
  // Comparing a string view with key goes by text, not by pointer; key must not be null.
  for (const auto& [name, registration] : kPlugins)
    if (name == key) return registration;
  return nullptr;
}
