#pragma once

#include <filesystem>
#include <string>

namespace devserver {

// Fills `dir` by running `command` (given the work folder, where it writes) the first time the
// folder is asked for; processes that make it at once each work in a folder of their own and
// the first to finish wins. Throws, naming `what`, when the command fails.
void makeFolderOnce(const std::filesystem::path& dir, const std::string& what,
                    const std::string& commandTemplate /* "{0}" is the work folder */);

// The recorded lessons' clips for the demo: "clip_360.mp4" and "clip_720.mp4", half a minute of
// moving test pattern and tone at 640x360 and 1280x720, playable from the first byte. Made
// with the ffmpeg command.
void makeSampleMedia(const std::filesystem::path& dir);

}  // namespace devserver
