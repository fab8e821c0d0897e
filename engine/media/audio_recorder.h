#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/future.h"
#include "engine/core/stream.h"
#include "engine/media/media_client.h"

namespace engine::media {

enum class RecordState { record, pause, stop };

// How to record: AAC in an m4a file.
struct RecordConfig {
  int bitRate = 128000;
  int sampleRate = 44100;
  int numChannels = 1;
  // The recording stops by itself there (onMaxDurationReached).
  std::optional<Duration> maxDuration{};
};

// Levels in dBFS (0 is full scale, -160 silence).
struct Amplitude {
  double current = -160;
  double max = -160;
};

struct RecordResult {
  std::string path;
  Duration duration{};
  bool operator==(const RecordResult&) const = default;
};

// Records from the microphone through the host's `AudioRecorderPlugin`. `start` fails with a
// PlatformException whose message tells the person what is wrong when there is no usable
// microphone; no file is made then. Always held by a shared pointer.
class AudioRecorder final : public std::enable_shared_from_this<AudioRecorder> {
 public:
  static std::shared_ptr<AudioRecorder> create(BinaryMessenger* messenger = nullptr);
  explicit AudioRecorder(BinaryMessenger* messenger);
  ~AudioRecorder();

  Future<void> start(RecordConfig config, std::string path);
  // The finished file; absent when nothing was being recorded.
  Future<std::optional<RecordResult>> stop();
  Future<void> pause();
  Future<void> resume();
  // Stops and deletes the file.
  Future<void> cancel();
  Future<Amplitude> getAmplitude();
  Future<void> dispose();

  RecordState state() const { return state_; }
  Stream<RecordState> onStateChanged() const { return state_events_.stream(); }
  Stream<RecordResult> onMaxDurationReached() const { return limit_events_.stream(); }
  Stream<std::string> onError() const { return error_events_.stream(); }

 private:
  void onEvent(const std::string& event, const EncodableValue& values);
  void listen();

  MediaClient client_;
  RecordState state_ = RecordState::stop;
  StreamController<RecordState> state_events_ = StreamController<RecordState>::broadcast();
  StreamController<RecordResult> limit_events_ = StreamController<RecordResult>::broadcast();
  StreamController<std::string> error_events_ = StreamController<std::string>::broadcast();
};

}  // namespace engine::media
