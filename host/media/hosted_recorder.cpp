/*
 * Drives a capture source and an M4A writer from method-channel commands. Samples come in through
 * the source's callback to RecordingTake::take, which writes them under the take's mutex, while
 * commands change the same state from the event loop. The take does not call the recorder itself:
 * it posts closures to the loop, and these reach the recorder through a weak pointer. A recording
 * begins in start and ends in finish, which completes the file, or in cancel or the destructor,
 * which drop it.
 */
#include "host/media/hosted_recorder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>

#include "engine/core/event_loop.h"
#include "engine/media/media_channels.h"
#include "engine/qt/plugin_registrar.h"
#include "host/media/capture_source.h"
#include "host/media/hosted_plugin.h"
#include "host/media/m4a_writer.h"
#include "host/media/media_settings.h"
#include "host/player/loop_poster.h"

namespace host::media {

// What the capture thread and the UI thread share while recording.
struct RecordingTake {
  std::mutex mutex;  // guards everything below
  std::unique_ptr<M4aWriter> writer;
  int sampleRate = 0;
  int channels = 1;
  std::int64_t limitFrames = 0;  // 0: no limit
  bool paused = false;
  // Set at the limit or after a failed write; later blocks are then dropped, so take posts at most
  // one closure per recording.
  bool full = false;
  float peak = 0;
  float maxPeak = 0;
  player::Player::Poster post;
  std::function<void()> onFull;
  std::function<void(std::string)> onFailure;

  // Blocks that arrive before start has installed the writer, or after finish or cancel has reset
  // it, are dropped.
  void take(std::span<const float> samples) {
    std::lock_guard lock(mutex);
    if (!writer || paused || full) return;
    const auto channelCount = static_cast<std::size_t>(channels);
    if (limitFrames > 0) {
      // Room is counted in frames but the span in samples: with 100 stereo frames left, a block of
      // 512 floats is cut to 200.
      const auto room = static_cast<std::size_t>(std::max<std::int64_t>(0, limitFrames - writer->framesWritten()));
      samples = samples.first(std::min(samples.size(), room * channelCount));
    }
    try {
      writer->write(samples);
    } catch (const WriterError& e) {
      full = true;
      // The text is copied because the exception is gone by the time the closure runs.
      post([fail = onFailure, message = std::string(e.what())] { fail(message); });
      return;
    }
    peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    maxPeak = std::max(maxPeak, peak);
    if (limitFrames > 0 && writer->framesWritten() >= limitFrames) {
      full = true;
      // Posted, not called: onFull ends in finish, which locks this same mutex and stops the
      // source whose callback is running here.
      post(onFull);
    }
  }
};

namespace {

constexpr int kDefaultRate = 44100;
constexpr int kDefaultBitRate = 128000;

// A peak of 1 gives 0 dB and 0.5 about -6; zero has no logarithm, so silence gets the floor of
// -160.
double decibels(float peak) { return peak > 0 ? std::max(-160.0, 20 * std::log10(static_cast<double>(peak))) : -160.0; }

// Zero and negative numbers count as missing, so a "maxDuration" of 0 means no limit.
int intAt(const engine::EncodableValue& arguments, const char* key, int fallback) {
  const engine::EncodableValue* value = arguments.find(key);
  auto number = value ? value->asInt() : std::nullopt;
  return number && *number > 0 ? static_cast<int>(*number) : fallback;
}

const char* stateName(bool recording, bool paused) { return !recording ? "stopped" : paused ? "paused" : "recording"; }

}  // namespace

HostedRecorder::HostedRecorder(std::int64_t id, const std::string& kind, engine::BinaryMessenger& messenger)
    : channel_(engine::media::playerChannel(kind, id), messenger) {
  channel_.setMethodCallHandler([self = std::weak_ptr<HostedRecorder*>(self_)](const engine::MethodCall& call,
                                                                               engine::MethodResult result) {
    auto recorder = self.lock();
    if (!recorder) return result.error("NO_RECORDER", "The recorder was disposed");
    (*recorder)->handle(call, result);
  });
}

// self_ goes first so that closures already posted find no recorder; the source is stopped before
// this side lets go of the take.
HostedRecorder::~HostedRecorder() {
  self_.reset();
  channel_.setMethodCallHandler({});
  if (source_) source_->stop();
  take_.reset();  // an unfinished file is removed with its writer
}

void HostedRecorder::handle(const engine::MethodCall& call, const engine::MethodResult& result) {
  const std::string& method = call.method;
  if (method == "start") return start(call.arguments, result);
  if (method == "stop") return result.success(finish());
  if (method == "cancel") {
    cancel();
  } else if (method == "pause" || method == "resume") {
    // Without a recording there may be no take or source to touch, so both commands just succeed.
    if (state_ == State::stopped) return result.success();
    const bool paused = method == "pause";
    {
      std::lock_guard lock(take_->mutex);
      // The flag changes before the source is told, so blocks still coming in during a pause are
      // dropped and do not add to the duration.
      take_->paused = paused;
    }
    source_->setPaused(paused);
    setState(paused ? State::paused : State::recording);
  } else if (method == "getAmplitude") {
    float peak = 0, maxPeak = 0;
    if (take_) {
      std::lock_guard lock(take_->mutex);
      // The take keeps the peak of its last block, so anything but a running recording reports
      // silence here. The maximum stays readable after a stop, as finish and cancel keep take_.
      peak = state_ == State::recording ? take_->peak : 0;
      maxPeak = take_->maxPeak;
    }
    return result.success(engine::EncodableMap{{"current", decibels(peak)}, {"max", decibels(maxPeak)}});
  } else if (method == "state") {
    return result.success(stateName(state_ != State::stopped, state_ == State::paused));
  } else {
    return result.notImplemented();
  }
  result.success();
}

// The source is opened before the writer because the file needs the format the device really
// delivers. If either fails, source_ is released again and the state stays stopped.
void HostedRecorder::start(const engine::EncodableValue& arguments, const engine::MethodResult& result) {
  if (state_ != State::stopped) return result.error("RECORDER_ERROR", "A recording is already running");
  const engine::EncodableValue* pathValue = arguments.find("path");
  const std::string* path = pathValue ? pathValue->asString() : nullptr;
  if (!path || path->empty()) return result.error("INVALID_ARGS", "start needs the path of the file to write");
  const std::filesystem::path file(*path);
  // A bare file name has an empty parent path, which stands for the current folder.
  if (!std::filesystem::is_directory(file.parent_path().empty() ? "." : file.parent_path())) {
    return result.error("RECORDER_ERROR", "The folder for the recording does not exist");
  }
  const MediaSettings& settings = mediaSettings();
  source_ = settings.captureSource ? settings.captureSource() : makeQtCaptureSource();
  auto take = std::make_shared<RecordingTake>();
  take->post = player::postTo(engine::EventLoop::current());
  std::weak_ptr<HostedRecorder*> self = self_;
  take->onFull = [self] {
    auto recorder = self.lock();
    // A stop or cancel may have been handled between the post and this call.
    if (!recorder || (*recorder)->state_ == State::stopped) return;
    engine::EncodableValue done = (*recorder)->finish();
    // When the file could not be completed, finish has already sent "error" and returns no map, so
    // this event is left out.
    if (const auto* values = done.asMap()) (*recorder)->send("maxDurationReached", *values);
  };
  take->onFailure = [self](const std::string& message) {
    auto recorder = self.lock();
    if (!recorder || (*recorder)->state_ == State::stopped) return;
    (*recorder)->finish();
    (*recorder)->send("error", {{"message", message}});
  };
  const player::AudioFormat wanted{.sampleRate = intAt(arguments, "sampleRate", kDefaultRate),
                                   .channels = std::clamp(intAt(arguments, "numChannels", 1), 1, 2)};
  player::AudioFormat format;
  try {
    // The callbacks share ownership of the take and do not hold the recorder, so what they use
    // lives as long as they do.
    format = source_->start(
        wanted, [take](std::span<const float> samples) { take->take(samples); },
        [take](const std::string& message) { take->post([fail = take->onFailure, message] { fail(message); }); });
  } catch (const CaptureError& e) {
    source_.reset();
    return result.error("RECORDER_ERROR", e.what());
  }
  try {
    // The source is already running; the lock keeps its callback from seeing a writer without the
    // matching channel count and limit.
    std::lock_guard lock(take->mutex);
    take->writer = std::make_unique<M4aWriter>(file, format, intAt(arguments, "bitRate", kDefaultBitRate));
    take->sampleRate = format.sampleRate;
    take->channels = format.channels;
    const int limitMs = intAt(arguments, "maxDuration", 0);
    // Widened before multiplying, as an hour at 44100 Hz overflows 32 bits on the way. 1500 ms at
    // that rate gives 66150 frames.
    take->limitFrames = static_cast<std::int64_t>(limitMs) * format.sampleRate / 1000;
  } catch (const WriterError& e) {
    // The lock ended with the try block, so a callback waiting for the mutex can get through while
    // the source stops.
    source_->stop();
    source_.reset();
    return result.error("RECORDER_ERROR", e.what());
  }
  take_ = std::move(take);
  path_ = *path;
  setState(State::recording);
  result.success();
}

// Shared by the "stop" command, the limit and device failures. Returns an empty value when nothing
// is running or the file could not be completed.
engine::EncodableValue HostedRecorder::finish() {
  if (state_ == State::stopped) return {};
  // Stopped before the mutex is taken, since a callback in progress needs that mutex to return.
  source_->stop();
  source_.reset();
  std::int64_t frames = 0;
  int sampleRate = 1;
  std::string failure;
  {
    std::lock_guard lock(take_->mutex);
    frames = take_->writer->framesWritten();
    sampleRate = take_->sampleRate;
    try {
      take_->writer->finish();
    } catch (const WriterError& e) {
      failure = e.what();
    }
    // Released even after a failure; a writer that did not finish then deletes its file.
    take_->writer.reset();
  }
  setState(State::stopped);
  if (!failure.empty()) {
    send("error", {{"message", failure}});
    return {};
  }
  // Duration comes from the frames written, not from a clock, so pauses do not count: 66150 frames
  // at 44100 Hz give 1500 ms.
  return engine::EncodableMap{{"path", path_}, {"duration", frames * 1000 / sampleRate}};
}

void HostedRecorder::cancel() {
  if (state_ == State::stopped) return;
  source_->stop();
  source_.reset();
  {
    std::lock_guard lock(take_->mutex);
    take_->writer.reset();  // removes the unfinished file
  }
  setState(State::stopped);
}

void HostedRecorder::setState(State state) {
  // Repeating a command, such as a second "pause", sends no event.
  if (state == state_) return;
  state_ = state;
  send("state", {{"state", stateName(state != State::stopped, state == State::paused)}});
}

void HostedRecorder::send(const char* event, engine::EncodableMap values) {
  values.set("event", event);
  channel_.invokeMethod("event", std::move(values)).ignore();
}

void AudioRecorderPlugin::registerWith(engine::PluginRegistrar& registrar) {
  engine::BinaryMessenger& messenger = registrar.messenger();
  // The factory keeps a reference to the messenger, which must therefore outlive the plug-in.
  registrar.addPlugin(std::make_shared<HostedPlugin<HostedRecorder>>(
      engine::media::kAudioRecorderChannel, messenger, [&messenger](std::int64_t id) {
        return std::make_shared<HostedRecorder>(id, engine::media::kAudioRecorderChannel, messenger);
      }));
}

}  // namespace host::media
