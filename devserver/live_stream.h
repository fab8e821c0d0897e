#pragma once

#include <filesystem>

namespace devserver {

// The sample live classes' stream: a few seconds of moving test pattern and tone as an HLS
// playlist without an end mark, so that players take it for a running broadcast. Made with the
// ffmpeg command the first time a folder is asked for; processes that make it at once each
// work in a folder of their own and the first to finish wins. Throws when ffmpeg fails.
void makeLiveStream(const std::filesystem::path& dir);

// The playlist's name inside the folder.
inline constexpr const char* kLiveStreamPlaylist = "index.m3u8";

}  // namespace devserver
