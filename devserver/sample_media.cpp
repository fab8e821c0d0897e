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

void makeSampleMedia(const fs::path& dir) {
  constexpr const char* clip =
      "ffmpeg -v error -y -f lavfi -i testsrc=size={1}:rate=25:duration=30 -f lavfi -i sine=frequency=440:duration=30 "
      "-c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 50 -sc_threshold 0 -c:a aac -movflags +faststart '{{0}}/{0}' </dev/null";
  const std::string command = fmt::format(fmt::runtime(clip), "clip_360.mp4", "640x360") + " && " +
                              fmt::format(fmt::runtime(clip), "clip_720.mp4", "1280x720");
  makeFolderOnce(dir, "the sample clips", command);
}

}  // namespace devserver
