#pragma once

#include <filesystem>
#include <string>

namespace devserver {

// Fills `dir` by running `command` (given the work folder, where it writes) the first time the
// folder is asked for; processes that make it at once each work in a folder of their own and
// the first to finish wins. Throws, naming `what`, when the command fails.
void makeFolderOnce(const std::filesystem::path& dir, const std::string& what,
                    const std::string& commandTemplate /* "{0}" is the work folder */);

// Makes `file` by running `command` ("{0}" is the file to write) when it is missing; a process
// that makes it at the same time as another writes a file of its own and the last rename wins.
// Throws, naming `what`, when the command fails.
void makeFileOnce(const std::filesystem::path& file, const std::string& what, const std::string& commandTemplate);

// The recorded lessons' clips for the demo: "clip_360.mp4" and "clip_720.mp4", half a minute of
// moving test pattern and tone at 640x360 and 1280x720, playable from the first byte. Each
// one that is missing is made with the ffmpeg command, whether or not the folder exists.
// Also the doubt service's answer video "answers/q-5002.mp4", the audio classes under "audio/" and
// the upright short clips "shorts/short_1.mp4" to "short_3.mp4".
void makeSampleMedia(const std::filesystem::path& dir);

}  // namespace devserver
