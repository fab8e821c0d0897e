/*
 * Runs a microphone recorder on the host through a MediaClient. The methods send commands and
 * return the host's answer, but none of them touches state_: it changes only when a "state" event
 * arrives in onEvent. start() installs the event handler, so events are heard from the first start
 * on. Commands hold a shared pointer to the recorder until their answer comes.
 */
#include "engine/media/audio_recorder.h"

#include <chrono>

#include "engine/media/media_channels.h"

namespace engine::media {

namespace {

std::optional<RecordResult> resultOf(const EncodableValue& values) {
  const EncodableValue* path = values.find("path");
  const EncodableValue* duration = values.find("duration");
  // No path means no result; a path without a duration still counts, with a length of 0.
  if (!path || !path->asString()) return std::nullopt;
  const auto ms = duration ? duration->asInt() : std::nullopt;
  return RecordResult{*path->asString(), std::chrono::milliseconds(ms.value_or(0))};
}

Future<std::optional<RecordResult>> stopOn(std::shared_ptr<AudioRecorder> /*kept alive until the answer*/, MediaClient* client) {
  co_return resultOf(co_await client->invoke("stop"));
}

Future<Amplitude> amplitudeOf(std::shared_ptr<AudioRecorder> /*kept alive until the answer*/, MediaClient* client) {
  const EncodableValue answer = co_await client->invoke("getAmplitude");
  auto level = [&](const char* key) {
    const EncodableValue* value = answer.find(key);
    // An absent key or a value that is not a double reads as -160, silence.
    return value && value->getIf<double>() ? *value->getIf<double>() : -160.0;
  };
  co_return Amplitude{level("current"), level("max")};
}

}  // namespace

std::shared_ptr<AudioRecorder> AudioRecorder::create(BinaryMessenger* messenger) {
  return std::make_shared<AudioRecorder>(messenger);
}

AudioRecorder::AudioRecorder(BinaryMessenger* messenger) : client_(kAudioRecorderChannel, messenger) {}

AudioRecorder::~AudioRecorder() { client_.setEventHandler({}); }

void AudioRecorder::listen() {
  // Weak, since the recorder owns the client that holds this handler and a strong pointer would
  // keep both alive.
  client_.setEventHandler([weak = weak_from_this()](const std::string& event, const EncodableValue& values) {
    if (auto self = weak.lock()) self->onEvent(event, values);
  });
}

Future<void> AudioRecorder::start(RecordConfig config, std::string path) {
  listen();
  EncodableMap arguments{{"path", std::move(path)},
                         {"sampleRate", config.sampleRate},
                         {"numChannels", config.numChannels},
                         {"bitRate", config.bitRate}};
  if (config.maxDuration) {
    // Sent only when a limit is set, in whole milliseconds: 2.5 s goes out as 2500.
    arguments.set("maxDuration", std::chrono::duration_cast<std::chrono::milliseconds>(*config.maxDuration).count());
  }
  return sendCommand(shared_from_this(), &client_, "start", std::move(arguments));
}

// Unlike the audio player's commands, these have no check for a disposed client, so after
// dispose() their futures fail with DISPOSED.
Future<std::optional<RecordResult>> AudioRecorder::stop() { return stopOn(shared_from_this(), &client_); }
Future<void> AudioRecorder::pause() { return sendCommand(shared_from_this(), &client_, "pause", {}); }
Future<void> AudioRecorder::resume() { return sendCommand(shared_from_this(), &client_, "resume", {}); }
Future<void> AudioRecorder::cancel() { return sendCommand(shared_from_this(), &client_, "cancel", {}); }
Future<Amplitude> AudioRecorder::getAmplitude() { return amplitudeOf(shared_from_this(), &client_); }

Future<void> AudioRecorder::dispose() {
  // Cleared first so that no host event reaches the closed streams.
  client_.setEventHandler({});
  state_events_.close();
  limit_events_.close();
  error_events_.close();
  return client_.dispose();
}

void AudioRecorder::onEvent(const std::string& event, const EncodableValue& values) {
  if (event == "state") {
    const EncodableValue* name = values.find("state");
    const std::string text = name && name->asString() ? *name->asString() : "stopped";
    // Maps "recording" to record and "paused" to pause; any other text, or none, counts as stop.
    state_ = text == "recording" ? RecordState::record : text == "paused" ? RecordState::pause : RecordState::stop;
    state_events_.add(state_);
  } else if (event == "maxDurationReached") {
    if (auto result = resultOf(values)) limit_events_.add(*result);
  } else if (event == "error") {
    const EncodableValue* message = values.find("message");
    error_events_.add(message && message->asString() ? *message->asString() : std::string("Recording failed"));
  }
}

}  // namespace engine::media
