#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace host::player {

enum class LogLevel { error, warning, info, debug };

// The decoding engines the component can run. This machine has no system video framework, so
// FFmpeg is the only kind; the field pair stays so that the view sets what it means to set.
enum class EngineKind { ffmpeg };

// `realTime` shows frames at their presentation time; `asFastAsPossible` delivers every frame
// as soon as it is decoded (tests and benchmarks), keeping pause and seek semantics.
enum class ClockMode { realTime, asFastAsPossible };

// Component-wide options, set once per player.
struct PlayerOptions {
  // Whether the host may keep playing while the window is in the background; the component
  // itself only carries it (the view decides when to pause).
  bool backgroundPlay = false;
  LogLevel logLevel = LogLevel::warning;
  EngineKind firstEngine = EngineKind::ffmpeg;
  EngineKind secondEngine = EngineKind::ffmpeg;
  // Start playing as soon as the item is open.
  bool autoplay = true;
  // Probe less of the input before the first frame (faster start, same streams for HLS/MP4).
  bool quickOpen = false;
  // Decode from the keyframe to the exact target; otherwise a seek lands on the keyframe.
  bool accurateSeek = true;
  ClockMode clock = ClockMode::realTime;
  // Plays the sound alone: a video stream (or a cover picture) in the item is not decoded.
  bool audioOnly = false;
  // Threads of the video decoder; 0: one per core.
  int decoderThreads = 0;
  // No network read may stall longer than this.
  std::chrono::milliseconds ioTimeout{15000};
  // Trust store for https; certificates are always verified.
  std::string caFile = "/etc/ssl/certs/ca-certificates.crt";
};

// Options of one item (one definition of a resource).
struct ItemOptions {
  // Sent as the Referer header of every http/https request of the item, playlists and segments
  // alike. Empty: no Referer.
  std::string referer;
  std::vector<std::pair<std::string, std::string>> headers{};
};

}  // namespace host::player
