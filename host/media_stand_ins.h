#pragma once

#include "engine/qt/plugin_registrar.h"

namespace host {

// The media plug-ins as start-up registers them: stand-ins on their channels and view types, so
// that the media module (FFmpeg, Qt Multimedia) loads with the first player, recorder or video
// view rather than with the program.
void registerVideoPlayersLazily(engine::PluginRegistrar& registrar);
void registerAudioPlayersLazily(engine::PluginRegistrar& registrar);
void registerRecordersLazily(engine::PluginRegistrar& registrar);
// The native player view, for the plug-in's registrar and for the application's own (whichever
// registers first keeps the view type).
void registerPlayerViewsLazily(engine::PluginRegistrar& registrar);

}  // namespace host
