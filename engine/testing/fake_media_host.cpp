/*
 * Answers the media channels from memory. One channel per kind takes create and dispose, and each
 * created player or recorder then gets a channel of its own, named by kind and id. Calls on that
 * channel change the entry in players_ or recorders_, and send carries events back the same way.
 * One periodic timer moves the playing players on, while a recording is timed by its stopwatch and
 * ends through finishRecording or cancel. The channel handlers hold only a weak pointer to self_,
 * so they stop reaching the host once it is destroyed.
 */
#include "engine/testing/fake_media_host.h"

#include <chrono>
#include <cmath>

#include "engine/media/media_channels.h"

namespace engine::testing {

namespace {

using namespace std::chrono_literals;
using media::kAudioPlayerChannel;
using media::kAudioRecorderChannel;
using media::kVideoPlayerChannel;
using media::playerChannel;

// How often the players report their position (the host reports every quarter second too).
constexpr Duration kStep = 250ms;

// Rounds to the nearest millisecond, so 0.0625 s gives 63; the Duration overload below cuts off
// the fraction instead.
std::int64_t millis(double seconds) { return std::llround(seconds * 1000); }
std::int64_t millis(Duration duration) { return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count(); }
double seconds(Duration duration) { return std::chrono::duration<double>(duration).count(); }

// Takes a double or an integer, as a number may arrive as either. A missing key or another type
// gives nullopt, which leaves the choice of error or default to the caller.
std::optional<double> numberAt(const EncodableValue& arguments, const char* key) {
  const EncodableValue* value = arguments.find(key);
  if (!value) return std::nullopt;
  if (const double* number = value->getIf<double>()) return *number;
  if (auto integer = value->asInt()) return static_cast<double>(*integer);
  return std::nullopt;
}

}  // namespace

FakeMediaHost::FakeMediaHost(BinaryMessenger& hostEnd) : messenger_(hostEnd) {
  for (const char* kind : {kVideoPlayerChannel, kAudioPlayerChannel, kAudioRecorderChannel}) listenKind(kind);
  // The ticker runs from here on, whether or not something plays, so the first step after a play
  // call may come sooner than 250 ms.
  ticker_ = Timer::periodic(kStep, [this](Timer&) { tick(); });
}

FakeMediaHost::~FakeMediaHost() {
  // Expires the handlers' weak pointers before their channels are taken down. The messenger is
  // held by reference and used here, so it must outlive the host.
  self_.reset();
  for (const char* kind : {kVideoPlayerChannel, kAudioPlayerChannel, kAudioRecorderChannel}) {
    messenger_.removeMessageHandler(kind);
  }
  for (const auto& [id, player] : players_) messenger_.removeMessageHandler(playerChannel(player.kind, id));
  for (const auto& [id, recorder] : recorders_) messenger_.removeMessageHandler(playerChannel(kAudioRecorderChannel, id));
}

// The pointer stays good while other players are added, since map entries don't move, but ends
// when this player is disposed.
const FakeMediaHost::Player* FakeMediaHost::player(std::int64_t id) const {
  auto found = players_.find(id);
  return found == players_.end() ? nullptr : &found->second;
}

// Sends the event only: the player's state is untouched, so tick still moves its position while it
// is "buffering". Unknown ids are ignored.
void FakeMediaHost::setBuffering(std::int64_t id, bool buffering) {
  auto found = players_.find(id);
  if (found != players_.end()) send(found->second.kind, id, buffering ? "bufferingStart" : "bufferingEnd");
}

const FakeMediaHost::Recording* FakeMediaHost::recording(std::int64_t id) const {
  auto found = recorders_.find(id);
  return found == recorders_.end() ? nullptr : &found->second.recording;
}

void FakeMediaHost::listenKind(const std::string& kind) {
  MethodChannel(kind, messenger_).setMethodCallHandler([self = std::weak_ptr<FakeMediaHost*>(self_), kind](
                                                           const MethodCall& call, MethodResult result) {
    if (auto host = self.lock()) (*host)->handleKind(kind, call, result);
  });
}

void FakeMediaHost::handleKind(const std::string& kind, const MethodCall& call, const MethodResult& result) {
  if (call.method == "create") {
    // One counter serves the three kinds, so a video player may get 1 and the next recorder 2, and
    // no id stands in both maps.
    const std::int64_t id = nextId_++;
    const bool recorder = kind == kAudioRecorderChannel;
    if (recorder) {
      // The entry is made before its channel is, because the handlers look it up with at(), which
      // throws for a missing id.
      recorders_[id];
    } else {
      players_[id].kind = kind;
    }
    MethodChannel(playerChannel(kind, id), messenger_)
        .setMethodCallHandler([self = std::weak_ptr<FakeMediaHost*>(self_), id, recorder](const MethodCall& call,
                                                                                        MethodResult result) {
          auto host = self.lock();
          if (!host) return result.error("NO_PLAYER", "The player was disposed");
          if (recorder) {
            (*host)->handleRecorder(id, call, result);
          } else {
            (*host)->handlePlayer(id, call, result);
          }
        });
    return result.success(EncodableMap{{"playerId", id}});
  }
  if (call.method == "dispose") {
    const EncodableValue* id = call.arguments.find("playerId");
    if (!id || !id->asInt()) return result.error("INVALID_ARGS", "dispose needs a playerId");
    messenger_.removeMessageHandler(playerChannel(kind, *id->asInt()));
    // Erasing from both maps needs no check of the kind, as an id is in one of them at most. An id
    // that is in neither still gets a success.
    players_.erase(*id->asInt());
    recorders_.erase(*id->asInt());
    return result.success();
  }
  result.notImplemented();
}

void FakeMediaHost::handlePlayer(std::int64_t id, const MethodCall& call, const MethodResult& result) {
  Player& player = players_.at(id);
  const std::string& method = call.method;
  if (method == "setSource") {
    // The reset comes before the lookup, so a failed open leaves the player stopped at 0 without
    // an item, with the refused source still readable. Speed, volume and looping carry over to the
    // new source.
    player.source = call.arguments;
    player.playing = false;
    player.position = 0;
    const EncodableValue* uri = call.arguments.find("uri");
    auto item = uri && uri->asString() ? items_.find(*uri->asString()) : items_.end();
    if (item == items_.end()) {
      player.item.reset();
      return result.error("MEDIA_ERROR", "Source error");
    }
    player.item = item->second;
    return result.success(EncodableMap{{"duration", millis(item->second.duration)},
                                       {"width", static_cast<std::int64_t>(item->second.size.width)},
                                       {"height", static_cast<std::int64_t>(item->second.size.height)}});
  }
  if (method == "position") return result.success(millis(player.position));
  if (method == "play" || method == "pause") {
    // Without an item, play counts as a pause but is still answered with success. Playing again
    // from the end starts over at 0, and the event goes out only when the state really changes.
    const bool playing = method == "play" && player.item;
    if (playing && player.position >= seconds(player.item->duration)) player.position = 0;
    if (playing != player.playing) {
      player.playing = playing;
      send(player.kind, id, "playing", {{"isPlaying", playing}});
    }
  } else if (method == "stop") {
    player.playing = false;
    player.position = 0;
  } else if (method == "seekTo") {
    const std::optional<double> position = numberAt(call.arguments, "position");
    if (!position) return result.error("INVALID_ARGS", "seekTo needs a position in milliseconds");
    // The argument is in milliseconds and the position in seconds: 12000 on a 10 s item becomes 12
    // and is held to 10. With no item the end is 0, so the seek lands there.
    const double end = player.item ? seconds(player.item->duration) : 0;
    player.position = std::clamp(*position / 1000, 0.0, end);
    return result.success(true);
  } else if (method == "setSpeed") {
    const std::optional<double> speed = numberAt(call.arguments, "speed");
    if (!speed || *speed < 0.25 || *speed > 2) return result.error("INVALID_ARGS", "The speed must be between 0.25 and 2");
    player.speed = *speed;
  } else if (method == "setVolume") {
    // A missing volume means full, and 1.5 is held to 1, whereas a speed out of range is refused
    // above.
    player.volume = std::clamp(numberAt(call.arguments, "volume").value_or(1), 0.0, 1.0);
  } else if (method == "setLooping") {
    const EncodableValue* looping = call.arguments.find("looping");
    player.looping = looping && looping->getIf<bool>() && *looping->getIf<bool>();
  } else {
    return result.notImplemented();
  }
  result.success();
}

void FakeMediaHost::tick() {
  for (auto& [id, player] : players_) {
    if (!player.playing || !player.item) continue;
    const double end = seconds(player.item->duration);
    // A step is scaled by the speed: at speed 2 it adds 0.5 s, so 9.8 s in a 10 s item ends at 10,
    // not 10.3.
    player.position = std::min(end, player.position + seconds(kStep) * player.speed);
    send(player.kind, id, "position", {{"position", millis(player.position)}});
    if (player.position < end) continue;
    // The end position has been reported by now; a looping player then goes on from 0, and what
    // ran past the end is dropped.
    if (player.looping) {
      player.position = 0;
      continue;
    }
    // The position stays at the end, which is how a later play knows to start over.
    player.playing = false;
    send(player.kind, id, "completed", {{"position", millis(end)}});
  }
}

void FakeMediaHost::handleRecorder(std::int64_t id, const MethodCall& call, const MethodResult& result) {
  Recorder& recorder = recorders_.at(id);
  const std::string& method = call.method;
  auto state = [&](const char* name) { send(kAudioRecorderChannel, id, "state", {{"state", name}}); };
  if (method == "start") {
    // Checked first, so a refused start leaves an earlier recording's data as it was.
    if (!microphone_) return result.error("RECORDER_ERROR", media::kNoMicrophoneText);
    const EncodableValue* path = call.arguments.find("path");
    recorder.recording = {.path = path && path->asString() ? *path->asString() : "", .running = true};
    recorder.recorded.reset();
    recorder.recorded.start();
    if (auto limit = numberAt(call.arguments, "maxDuration")) {
      recorder.limitTimer = Timer::oneShot(std::chrono::milliseconds(std::llround(*limit)), [this, id] {
        // finishRecording sends the "stopped" state itself, so the app hears that before
        // "maxDurationReached", which carries the same path and duration that stop would return.
        EncodableValue done = finishRecording(id);
        if (const auto* values = done.asMap()) send(kAudioRecorderChannel, id, "maxDurationReached", *values);
      });
    }
    state("recording");
  } else if (method == "stop") {
    return result.success(finishRecording(id));
  } else if (method == "pause" || method == "resume") {
    if (recorder.recording.running) {
      recorder.recording.paused = method == "pause";
      // Stopping the watch keeps paused time out of the reported duration: 2 s recorded, 5 s
      // paused and 1 s more give 3000.
      if (recorder.recording.paused) {
        recorder.recorded.stop();
      } else {
        recorder.recorded.start();
      }
      state(recorder.recording.paused ? "paused" : "recording");
    }
  } else if (method == "cancel") {
    if (recorder.recording.running) {
      // Clearing the recording drops its path too, and unlike stop the answer carries neither path
      // nor duration.
      recorder.recording = {};
      recorder.limitTimer.cancel();
      state("stopped");
    }
  } else if (method == "getAmplitude") {
    // A pause drops the current level to -160 while the maximum stays at -20 until the recording
    // ends.
    const double level = recorder.recording.running && !recorder.recording.paused ? -20.0 : -160.0;
    return result.success(EncodableMap{{"current", level}, {"max", recorder.recording.running ? -20.0 : -160.0}});
  } else {
    return result.notImplemented();
  }
  result.success();
}

// Shared by stop and the limit timer. Whichever comes second finds nothing running and returns an
// empty value, without another "stopped" event.
EncodableValue FakeMediaHost::finishRecording(std::int64_t id) {
  Recorder& recorder = recorders_.at(id);
  if (!recorder.recording.running) return {};
  recorder.limitTimer.cancel();
  recorder.recording.running = false;
  recorder.recorded.stop();
  send(kAudioRecorderChannel, id, "state", {{"state", "stopped"}});
  return EncodableMap{{"path", recorder.recording.path}, {"duration", millis(recorder.recorded.elapsed())}};
}

void FakeMediaHost::send(const std::string& kind, std::int64_t id, const char* event, EncodableMap values) {
  // The event's name travels inside the map beside its values, because each event uses the one
  // method "event".
  values.set("event", event);
  MethodChannel(playerChannel(kind, id), messenger_).invokeMethod("event", std::move(values)).ignore();
}

}  // namespace engine::testing
