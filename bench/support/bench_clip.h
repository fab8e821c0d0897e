#pragma once

#include <chrono>
#include <filesystem>

namespace bench_support {

using Clock = std::chrono::steady_clock;

// Seconds since `start`.
double since(Clock::time_point start);

// A 30-second 1080p H.264 + AAC clip (the length of a real lesson's opening) at 25 frames per second, made once with the ffmpeg program
// in `dir` and kept there for later runs.
const std::filesystem::path& clip1080(const std::filesystem::path& dir);

}  // namespace bench_support
