#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/codec/binary_messenger.h"
#include "engine/codec/encodable_value.h"
#include "engine/core/clock.h"
#include "engine/core/future.h"

namespace engine::media {

// The app's end of the channels to the host's media plug-ins. The app's entry point sets it
// once; tests set their own. Controllers made without a messenger of their own use it.
void useMediaMessenger(BinaryMessenger* messenger);
BinaryMessenger* mediaMessenger();

// The app's end of one object of a media plug-in (a player or a recorder): made on the host on
// first use, then spoken to on its own channel; what the host tells about it arrives as events.
// Calls after `dispose` fail with the error "DISPOSED".
class MediaClient {
 public:
  using EventHandler = std::function<void(const std::string& event, const EncodableValue& values)>;

  // `kind`: the plug-in's channel (media_channels.h). No messenger: the app's (see above). The
  // messenger must outlive the client (the window's engine ends the app's tree first).
  explicit MediaClient(std::string kind, BinaryMessenger* messenger = nullptr);
  // Disposes of the host's object, without waiting.
  ~MediaClient();
  MediaClient(const MediaClient&) = delete;
  MediaClient& operator=(const MediaClient&) = delete;

  std::optional<std::int64_t> id() const;
  bool disposed() const;
  // Events arrive on the loop; the handler must not outlive what it captures (set it empty
  // before that goes).
  void setEventHandler(EventHandler handler);

  Future<EncodableValue> invoke(std::string method, EncodableValue arguments = {});
  Future<void> dispose();

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

// A command or the position question of a player, with `owner` (the player holding `client`)
// kept alive until the answer, so a player dropped mid-call does not take its client along.
Future<void> sendCommand(std::shared_ptr<void> owner, MediaClient* client, std::string method, EncodableValue arguments);
Future<std::optional<Duration>> askPosition(std::shared_ptr<void> owner, MediaClient* client);

}  // namespace engine::media
