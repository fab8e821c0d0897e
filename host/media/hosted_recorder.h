#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/codec/binary_messenger.h"
#include "engine/codec/method_channel.h"
#include "engine/qt/plugin_registrar.h"

namespace host::media {

class CaptureSource;
struct RecordingTake;

// One recorder of the app, on its own channel ("<kind>/<id>"): sound from the microphone to an
// AAC file in an m4a container.
//
// Commands: "start" {"path", "maxDuration" ms (optional), "sampleRate", "numChannels",
// "bitRate"} (the error "RECORDER_ERROR" with a readable text and no file when there is no
// usable microphone), "stop" (→ {"path", "duration" ms}, null when not recording), "pause",
// "resume", "cancel" (the file goes), "getAmplitude" (→ {"current", "max"} in dBFS), "state"
// (→ "recording" | "paused" | "stopped").
// Events, as the method "event" with {"event": name, ...}: "state" {"state"},
// "maxDurationReached" {"path", "duration"} (the recording stopped by itself), "error"
// {"message"} (the device failed; what was recorded is kept).
class HostedRecorder {
 public:
  HostedRecorder(std::int64_t id, const std::string& kind, engine::BinaryMessenger& messenger);
  // An unfinished recording is cancelled.
  ~HostedRecorder();
  HostedRecorder(const HostedRecorder&) = delete;
  HostedRecorder& operator=(const HostedRecorder&) = delete;

 private:
  enum class State { stopped, recording, paused };

  void handle(const engine::MethodCall& call, const engine::MethodResult& result);
  void start(const engine::EncodableValue& arguments, const engine::MethodResult& result);
  engine::EncodableValue finish();
  void cancel();
  void setState(State state);
  void send(const char* event, engine::EncodableMap values = {});

  engine::MethodChannel channel_;
  std::unique_ptr<CaptureSource> source_;
  std::shared_ptr<RecordingTake> take_;
  std::string path_;
  State state_ = State::stopped;
  std::shared_ptr<HostedRecorder*> self_ = std::make_shared<HostedRecorder*>(this);
};

// The app's recorders.
struct AudioRecorderPlugin {
  static void registerWith(engine::PluginRegistrar& registrar);
};

}  // namespace host::media
