/*
 * Sends playback queries to the native video view and turns its answers into plain C++ values.
 * Both calls go through invoke, which uses the one messenger stored by useMessenger, so that must
 * be set first. Error answers become an empty or false result, while other exceptions pass on to
 * the caller.
 */
#include "app/native_player_bridge/ks_player_controls.h"

#include "app/helpers/logging.h"
#include "engine/codec/method_channel.h"

namespace app {

namespace {

// Returns a reference to the static pointer so that useMessenger can assign through it. The
// messenger is not owned and must outlive the calls made on it.
engine::BinaryMessenger*& boundMessenger() {
  static engine::BinaryMessenger* messenger = nullptr;
  return messenger;
}

engine::Future<engine::EncodableValue> invoke(const std::string& method, engine::EncodableValue arguments = {}) {
  engine::BinaryMessenger* messenger = boundMessenger();
  if (!messenger) {
    // The failure travels inside the future, so it surfaces at the caller's co_await and not here.
    return engine::Future<engine::EncodableValue>::failed(std::make_exception_ptr(engine::MissingPluginException(
        "No implementation found for method " + method + " on channel ks_player/method_channel")));
  }
  return engine::MethodChannel("ks_player/method_channel", *messenger).invokeMethod(method, std::move(arguments));
}

engine::EncodableValue seekArguments(double seconds) { return engine::EncodableMap{{"timestamp", seconds}}; }

}  // namespace

void KsPlayerControls::useMessenger(engine::BinaryMessenger* messenger) { boundMessenger() = messenger; }

engine::Future<std::optional<double>> KsPlayerControls::getCurrentPlaybackTime() {
  try {
    const engine::EncodableValue answer = co_await invoke("getCurrentPlaybackTime");
    // An answer of another type, an integer included, counts as no position.
    if (const double* seconds = answer.getIf<double>()) co_return *seconds;
    co_return std::nullopt;
  } catch (const engine::PlatformException& e) {
    dLog("KsPlayerControls: Error getting current playback time: " + e.message().value_or(""));
    co_return std::nullopt;
  }
}

engine::Future<bool> KsPlayerControls::seekToTimestamp(double seconds) {
  // Built before the coroutine's first wait: g++ 12 cannot keep literal-holding temporaries
  // across a suspension.
  engine::Future<engine::EncodableValue> call = invoke("seekToTimestamp", seekArguments(seconds));
  try {
    const engine::EncodableValue answer = co_await std::move(call);
    const bool* finished = answer.getIf<bool>();
    co_return finished && *finished;
  } catch (const engine::PlatformException& e) {
    dLog("KsPlayerControls: Error seeking to timestamp: " + e.message().value_or(""));
    co_return false;
  }
}

}  // namespace app
