#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <vector>

#include "host/player/audio_sink.h"
#include "host/player/ffmpeg_util.h"

namespace host::media {

class WriterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes sound to an AAC file in an MPEG-4 audio container (.m4a), index at the front. Not
// thread-safe: its owner serialises the calls.
class M4aWriter {
 public:
  // Creates the file; throws WriterError (and leaves no file) when it cannot.
  M4aWriter(const std::filesystem::path& path, player::AudioFormat format, int bitRate);
  // A writer that was not finished removes its file.
  ~M4aWriter();
  M4aWriter(const M4aWriter&) = delete;
  M4aWriter& operator=(const M4aWriter&) = delete;

  void write(std::span<const float> interleaved);
  // Flushes the encoder and completes the file; throws WriterError.
  void finish();
  std::int64_t framesWritten() const { return frames_; }

 private:
  void encodeSamples(const float* interleaved, std::size_t frames);
  void encode(const AVFrame* frame);

  std::filesystem::path path_;
  player::AudioFormat format_;
  AVFormatContext* output_ = nullptr;
  player::CodecPtr encoder_;
  AVStream* stream_ = nullptr;
  player::FramePtr frame_ = player::makeFrame();
  player::PacketPtr packet_ = player::makePacket();
  std::vector<float> pending_;  // interleaved, less than one encoder frame
  std::int64_t frames_ = 0;
  std::int64_t nextPts_ = 0;
  bool finished_ = false;
};

}  // namespace host::media
