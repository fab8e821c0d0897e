#include "devserver/live_stream.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace devserver {

namespace fs = std::filesystem;

void makeLiveStream(const fs::path& dir) {
  if (fs::exists(dir / kLiveStreamPlaylist)) return;
  if (!dir.parent_path().empty()) fs::create_directories(dir.parent_path());
  const fs::path work = dir.string() + fmt::format(".tmp-{}", ::getpid());
  fs::remove_all(work);
  fs::create_directories(work);
  // Two-second segments, each starting on a key frame, so a player joins at any of them.
  const std::string command = fmt::format(
      "ffmpeg -v error -y -f lavfi -i testsrc=size=640x360:rate=25:duration=12 -f lavfi -i sine=frequency=440:duration=12 "
      "-c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 50 -sc_threshold 0 -c:a aac "
      "-f hls -hls_time 2 -hls_list_size 0 -hls_flags omit_endlist -hls_segment_filename '{0}/seg%d.ts' '{0}/{1}' "
      "</dev/null",
      work.string(), kLiveStreamPlaylist);
  if (std::system(command.c_str()) != 0) {
    fs::remove_all(work);
    throw std::runtime_error("could not make the sample live stream with ffmpeg");
  }
  std::error_code taken;
  fs::rename(work, dir, taken);
  if (taken) fs::remove_all(work);
}

}  // namespace devserver
