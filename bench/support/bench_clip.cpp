/*
 * Supplies benchmarks with a steady-clock stopwatch and a test clip, which ffmpeg generates only
 * when the folder does not hold it yet.
 */
#include "bench/support/bench_clip.h"

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace bench_support {

namespace fs = std::filesystem;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

const fs::path& clip1080(const fs::path& dir) {
  static const fs::path path = [&] {
    const fs::path file = dir / "clip1080-30s.mp4";
    if (!fs::exists(file)) {
      fs::create_directories(dir);
      const std::string make = fmt::format(
          "ffmpeg -v error -y -f lavfi -i testsrc2=size=1920x1080:rate=25:duration=30 -f lavfi -i sine=duration=30 "
          "-c:v libx264 -preset veryfast -pix_fmt yuv420p -g 50 -sc_threshold 0 -c:a aac -movflags +faststart '{}'",
          (dir / "clip1080.tmp.mp4").string());
      if (std::system(make.c_str()) != 0) throw std::runtime_error("cannot make the clip");
      // ffmpeg writes under a temporary name and the rename comes only after it succeeds, so an
      // interrupted run leaves no partial clip for the exists check above to accept.
      fs::rename(dir / "clip1080.tmp.mp4", file);
    }
    return file;
  }();
  return path;
}

}  // namespace bench_support
