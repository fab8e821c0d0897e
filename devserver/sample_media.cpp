#include "devserver/sample_media.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace devserver {

namespace fs = std::filesystem;

void makeFolderOnce(const fs::path& dir, const std::string& what, const std::string& commandTemplate) {
  if (fs::exists(dir)) return;
  if (!dir.parent_path().empty()) fs::create_directories(dir.parent_path());
  const fs::path work = dir.string() + fmt::format(".tmp-{}", ::getpid());
  fs::remove_all(work);
  fs::create_directories(work);
  const std::string command = fmt::format(fmt::runtime(commandTemplate), work.string());
  if (std::system(command.c_str()) != 0) {
    fs::remove_all(work);
    throw std::runtime_error("could not make " + what + " with ffmpeg");
  }
  std::error_code taken;
  fs::rename(work, dir, taken);
  if (taken) fs::remove_all(work);
}

void makeFileOnce(const fs::path& file, const std::string& what, const std::string& commandTemplate) {
  if (fs::exists(file)) return;
  if (!file.parent_path().empty()) fs::create_directories(file.parent_path());
  // Beside the file, under a name of this process's own, so that a half-made file is never served.
  const fs::path work = file.parent_path() / fmt::format(".{}.tmp-{}{}", file.stem().string(), ::getpid(), file.extension().string());
  const std::string command = fmt::format(fmt::runtime(commandTemplate), work.string());
  if (std::system(command.c_str()) != 0) {
    fs::remove(work);
    throw std::runtime_error("could not make " + what + " with ffmpeg");
  }
  std::error_code taken;
  fs::rename(work, file, taken);
  if (taken) fs::remove(work);
}

void makeSampleMedia(const fs::path& dir) {
  constexpr const char* clip =
      "ffmpeg -v error -y -f lavfi -i testsrc=size={0}:rate=25:duration=30 -f lavfi -i sine=frequency=440:duration=30 "
      "-c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 50 -sc_threshold 0 -c:a aac -movflags +faststart '{{0}}' </dev/null";
  // Each clip on its own: a folder that is there already (made by hand, or left half-filled)
  // still gets the clips it lacks.
  for (const auto& [name, size] : {std::pair{"clip_360.mp4", "640x360"}, std::pair{"clip_720.mp4", "1280x720"}})
    makeFileOnce(dir / name, std::string("the sample clip ") + name, fmt::format(fmt::runtime(clip), size));
  // The doubt service's answer video: a short clip of its own, behind the player's Referer.
  constexpr const char* answer =
      "ffmpeg -v error -y -f lavfi -i testsrc2=size=640x360:rate=25:duration=12 -f lavfi -i sine=frequency=660:duration=12 "
      "-c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 50 -sc_threshold 0 -c:a aac -movflags +faststart '{0}' </dev/null";
  makeFileOnce(dir / "answers" / "q-5002.mp4", "the sample answer video", answer);
  // The voice message of the sample course room: four seconds of a tone.
  makeFileOnce(dir / "voice_note.m4a", "the sample voice message",
               "ffmpeg -v error -y -f lavfi -i sine=frequency=660:duration=4 -c:a aac -f mp4 '{0}' </dev/null");
  // The audio classes: a tone each, without a picture.
  for (const auto& [name, tone] : {std::pair{"newton_laws.m4a", "392"}, std::pair{"organic_basics.m4a", "523"}})
    makeFileOnce(dir / "audio" / name, std::string("the sample audio class ") + name,
                 fmt::format("ffmpeg -v error -y -f lavfi -i sine=frequency={}:duration=20 -c:a aac -f mp4 '{{0}}' </dev/null", tone));
  // The short clips: three seconds each, upright (360x640), each its own pattern, so that the
  // end of one and the start of the next can be told apart.
  constexpr const char* shortClip =
      "ffmpeg -v error -y -f lavfi -i {0}=size=360x640:rate=25:duration=3 -f lavfi -i sine=frequency=550:duration=3 "
      "-c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 25 -c:a aac -movflags +faststart '{{0}}' </dev/null";
  for (const auto& [name, pattern] : {std::pair{"short_1.mp4", "testsrc"}, std::pair{"short_2.mp4", "smptebars"}, std::pair{"short_3.mp4", "rgbtestsrc"}})
    makeFileOnce(dir / "shorts" / name, std::string("the sample short ") + name, fmt::format(fmt::runtime(shortClip), pattern));
}

}  // namespace devserver
