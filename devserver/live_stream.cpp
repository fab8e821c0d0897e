#include "devserver/live_stream.h"

#include <fmt/core.h>

#include "devserver/sample_media.h"

namespace devserver {

namespace fs = std::filesystem;

void makeLiveStream(const fs::path& dir) {
  if (fs::exists(dir / kLiveStreamPlaylist)) return;
  // Two-second segments, each starting on a key frame, so a player joins at any of them.
  makeFolderOnce(dir, "the sample live stream",
                 fmt::format("ffmpeg -v error -y -f lavfi -i testsrc=size=640x360:rate=25:duration=12 -f lavfi -i sine=frequency=440:duration=12 "
                             "-c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 50 -sc_threshold 0 -c:a aac "
                             "-f hls -hls_time 2 -hls_list_size 0 -hls_flags omit_endlist -hls_segment_filename '{{0}}/seg%d.ts' '{{0}}/{0}' "
                             "</dev/null",
                             kLiveStreamPlaylist));
}

}  // namespace devserver
