/*
 * Walks a fixed table of plug-in keys and calls the registration functions it holds. Entries run
 * from top to bottom, and a null function marks a key with nothing to register yet.
 */
#include "host/generated_plugin_registrant.h"

#include <array>

#include "host/media_stand_ins.h"

namespace host {

namespace {

// The order is part of start-up; facilities fill in their registration as they arrive.
constexpr std::array<GeneratedPlugin, 26> kPlugins{{
    {"AppLinksPlugin", nullptr},
    {"AudioSessionPlugin", nullptr},
    {"ConnectivityPlugin", nullptr},
    {"DeviceInfoPlugin", nullptr},
    {"FilePickerPlugin", nullptr},
    {"FileSelectorPlugin", nullptr},
    {"FirebaseAuthPlugin", nullptr},
    {"FirebaseCorePlugin", nullptr},
    {"FirebaseCrashlyticsPlugin", nullptr},
    {"FirebaseDatabasePlugin", nullptr},
    {"FirebaseMessagingPlugin", nullptr},
    {"ZipArchivePlugin", nullptr},
    {"WebViewPlugin", nullptr},
    {"LocalNotificationsPlugin", nullptr},
    {"InAppReviewPlugin", nullptr},
    {"AudioPlayerPlugin", &registerAudioPlayersLazily},
    {"KsPlayerViewPlugin", &registerPlayerViewsLazily},
    {"PackageInfoPlugin", nullptr},
    {"AudioRecorderPlugin", &registerRecordersLazily},
    {"SharePlugin", nullptr},
    {"PreferencesPlugin", nullptr},
    {"SqlDatabasePlugin", nullptr},
    {"UrlLauncherPlugin", nullptr},
    {"VideoPlayerPlugin", &registerVideoPlayersLazily},
    {"WakelockPlugin", nullptr},
    {"SecondWebViewPlugin", nullptr},
}};

}  // namespace

// The span looks into a static table, so it stays valid for the whole run.
std::span<const GeneratedPlugin> generatedPlugins() { return kPlugins; }

void RegisterGeneratedPlugins(engine::PluginRegistry& registry) {
  for (const auto& plugin : kPlugins) {
    // The registrar is requested even for an entry without a function: "AppLinksPlugin" reaches
    // the registry but registers nothing, while "AudioPlayerPlugin" also gets its function called.
    engine::PluginRegistrar& registrar = registry.registrarForPlugin(plugin.key);
    if (plugin.registerWith) plugin.registerWith(registrar);
  }
}

}  // namespace host
