#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "host/player/audio_sink.h"
#include "host/player/console.h"
#include "host/player/packet_queues.h"
#include "host/player/playback_control.h"
#include "host/player/player_options.h"
#include "host/player/stream_decoder.h"
#include "host/player/video_sink.h"

namespace host::player {

class MediaInput;
class VideoDecoder;
class AudioDecoder;

struct SessionOpened {
  double duration = 0;
  int width = 0;
  int height = 0;
  bool hasAudio = false;
};
struct SessionLanded {
  std::uint64_t serial;
};
struct SessionSeekFailed {
  std::uint64_t serial;
};
struct SessionProgress {
  double time;
};
struct SessionFinished {
  std::uint64_t serial;
};
struct SessionFailed {
  std::string message;
};
struct SessionEvent
    : std::variant<SessionOpened, SessionLanded, SessionSeekFailed, SessionProgress, SessionFinished, SessionFailed> {
  using variant::variant;
};

// One open item: a demuxer thread that opens and reads it, and a decoder thread per stream.
// Events arrive through `notify` on those threads. Destroying the session stops and joins
// every thread, also while a network read is blocked.
class Session final : private StreamEvents {
 public:
  struct Setup {
    std::string url;
    ItemOptions item;
    PlayerOptions options;
    std::shared_ptr<VideoSink> video;
    std::shared_ptr<AudioSink> audio;
    bool startPaused = false;
    double volume = 1;
    std::function<void(SessionEvent)> notify;
  };

  explicit Session(Setup setup);
  ~Session() override;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void setPaused(bool paused);
  // Returns the seek's serial; a SessionLanded (or SessionSeekFailed) with it follows.
  std::uint64_t seek(double target);
  double currentTime() const { return control_.now(); }
  void setRate(double rate) { control_.setRate(rate); }
  // Reaches the sound output before it returns: every sample played after it has this gain.
  void setVolume(double volume);

 private:
  struct SeekRequest {
    std::uint64_t serial;
    double target;
  };

  void demux();
  void open();
  void readLoop();
  bool performSeek(const SeekRequest& request);
  std::optional<double> readHead(std::vector<std::pair<StreamKind, PacketPtr>>& head);
  std::optional<StreamKind> route(const AVPacket& packet) const;
  void noteRead(const AVPacket& packet);
  void endOfInput(int result);
  void pushEnd();
  void fail(const std::string& message);

  void landed(std::uint64_t serial) override;
  void progress(double time) override;
  void ended(StreamKind kind, std::uint64_t serial) override;

  Setup setup_;
  Console console_;
  PlaybackControl control_;
  PacketQueues queues_;
  std::unique_ptr<MediaInput> input_;
  double origin_ = 0;  // item time 0, in container seconds
  int videoIndex_ = -1;
  int audioIndex_ = -1;
  std::unique_ptr<VideoDecoder> video_;
  std::unique_ptr<AudioDecoder> audio_;
  std::thread videoThread_;
  std::thread audioThread_;

  mutable std::mutex mutex_;  // guards the fields below
  std::optional<SeekRequest> pendingSeek_;
  AudioSink* activeSink_ = nullptr;
  float volume_;  // for the sink once there is one
  std::string readError_;
  std::array<std::optional<std::uint64_t>, 2> endedRun_;

  // Demuxer thread only.
  std::uint64_t readSerial_ = 0;
  double lastReadEnd_ = 0;
  // Leading decoder thread only.
  double lastProgress_ = -1;

  std::thread demuxThread_;  // last: starts once everything above exists
};

}  // namespace host::player
