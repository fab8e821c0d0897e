#pragma once

#include <cstdint>

#include "host/player/ffmpeg_util.h"
#include "host/player/packet_queues.h"
#include "host/player/playback_control.h"

namespace host::player {

// What the decoders tell the item's session.
class StreamEvents {
 public:
  virtual ~StreamEvents() = default;
  // The leading stream showed the first frame of a run (the open, or a seek, landed).
  virtual void landed(std::uint64_t serial) = 0;
  virtual void progress(double time) = 0;
  // The stream played its last frame of the run.
  virtual void ended(StreamKind kind, std::uint64_t serial) = 0;
};

struct DecoderSetup {
  PacketQueues& queues;
  PlaybackControl& control;
  StreamEvents& events;
  double startTime = 0;  // item start in stream seconds
  bool leads = false;    // the stream whose frames start the clock and report progress
};

// The thread body shared by the video and audio decoders: takes packets of its stream, decodes
// them (flushing at the end, or the last frames are lost) and hands each frame on with its
// time. Frames of an older seek are dropped.
class StreamDecoder {
 public:
  StreamDecoder(StreamKind kind, const AVStream& stream, CodecPtr codec, DecoderSetup setup);
  virtual ~StreamDecoder();
  StreamDecoder(const StreamDecoder&) = delete;
  StreamDecoder& operator=(const StreamDecoder&) = delete;

  void run();

 protected:
  // `time`: seconds from the start of the item.
  virtual void handleFrame(AVFrame& frame, double time) = 0;
  virtual void afterFlush() {}
  // Where the output of this run ends (the last frame's end).
  virtual double endTime() const = 0;

  bool current() const { return setup_.control.isCurrent(serial_); }
  // Frames wholly before the seek target are decoded only.
  bool beforeTarget(double time, double length) const {
    return accurate_ && time + length <= dropBefore_ + 1e-6;
  }
  // Called with the first frame shown after a flush; starts the clock if this stream leads.
  void landAt(double frameTime);

  const StreamKind kind_;
  const AVStream& stream_;
  CodecPtr codec_;
  DecoderSetup setup_;
  std::uint64_t serial_ = 0;
  double dropBefore_ = 0;
  bool accurate_ = false;
  bool awaitingLand_ = true;

 private:
  void decode(const AVPacket* packet);
  void finishRun();

  FramePtr frame_ = makeFrame();
  double nextTime_ = 0;
};

}  // namespace host::player
