#pragma once

#include "engine/qt/lazy_plugin.h"

// The players, the recorder and the native player view, with FFmpeg and Qt Multimedia, live in
// this module: the opening screens never need them.
namespace host::media {
inline constexpr const char* kMediaModule = "libBrightfenMedia.so";
inline constexpr const char* kMediaLookup = "brightfen_media_plugin";
}  // namespace host::media

extern "C" {
// The registration of the media plug-in under `key`, or null for a key it does not have.
engine::PluginRegistration brightfen_media_plugin(const char* key);
}
