#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/player/ffmpeg_util.h"
#include "host/player/player_options.h"

namespace host::player {

struct InputSettings {
  std::string url;
  ItemOptions item;
  std::chrono::milliseconds ioTimeout{15000};
  std::string caFile;
  bool quickOpen = false;
  // Polled by FFmpeg during blocking I/O; true aborts it (the player is stopping).
  std::function<bool()> interrupted;
};

class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An open, probed input. Every request it makes — the first one and each one the demuxer makes
// on its own (HLS playlists, keys and segments) — carries the item's headers, the I/O time-out
// and certificate verification.
class MediaInput {
 public:
  // Throws InputError with a readable reason.
  explicit MediaInput(InputSettings settings);
  ~MediaInput();
  MediaInput(const MediaInput&) = delete;
  MediaInput& operator=(const MediaInput&) = delete;

  AVFormatContext& context() { return *context_; }
  double startTime() const { return startTime_; }
  double duration() const { return duration_; }

  // Headers and options for one request to `url`.
  void addRequestOptions(const char* url, AVDictionary** options) const;

 private:
  static int openRequest(AVFormatContext* context, AVIOContext** pb, const char* url, int flags,
                         AVDictionary** options);

  InputSettings settings_;
  std::string headerBlock_;
  decltype(AVFormatContext::io_open) defaultOpen_ = nullptr;
  InputPtr context_;
  double startTime_ = 0;
  double duration_ = 0;
};

}  // namespace host::player
