#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/binary_messenger.h"
#include "engine/codec/method_channel.h"
#include "host/player/player.h"

namespace host {
class FrameBridge;
}

namespace host::media {

// One player of the app's media controllers: the player component with its own sound output,
// answering on its own channel ("<kind>/<id>") and telling the app what happens there.
//
// Commands: "setSource" (a source map, see media_source.h; answered once the item is open with
// {"duration" ms, "width", "height"}, or with the error "MEDIA_ERROR"), "play", "pause",
// "stop", "seekTo" {"position" ms} (answered with whether it landed), "setSpeed" {"speed"
// 0.25–2}, "setVolume" {"volume" 0–1}, "setLooping" {"looping"}, "position" (ms).
// Events, as the method "event" with {"event": name, ...}: "position" {"position" ms},
// "playing" {"isPlaying"}, "bufferingStart", "bufferingEnd", "completed", "error" {"message"}.
class HostedPlayer {
 public:
  HostedPlayer(std::int64_t id, const std::string& kind, bool withVideo, engine::BinaryMessenger& messenger);
  // Stops the player and joins its threads; its sound device is closed.
  ~HostedPlayer();
  HostedPlayer(const HostedPlayer&) = delete;
  HostedPlayer& operator=(const HostedPlayer&) = delete;

  std::int64_t id() const { return id_; }
  player::Player& player() { return *player_; }
  // The newest picture (null before the first one, and for sound alone).
  const QImage& frame() const { return frame_; }
  int framesReceived() const { return framesReceived_; }
  // Widgets that show the pictures; each is repainted when one arrives.
  void attach(QWidget* surface);

 private:
  void handle(const engine::MethodCall& call, const engine::MethodResult& result);
  void setSource(const engine::EncodableValue& source, const engine::MethodResult& result);
  void onPlayerEvent(const player::PlayerEvent& event);
  void onState(player::PlaybackState state);
  void setBuffering(bool buffering);
  void send(const char* event, engine::EncodableMap values = {});
  void takeFrame();

  std::int64_t id_;
  engine::MethodChannel channel_;
  std::shared_ptr<FrameBridge> bridge_;
  std::unique_ptr<player::Player> player_;
  std::optional<engine::MethodResult> opening_;
  bool looping_ = false;
  bool buffering_ = false;
  std::optional<bool> playing_;
  QImage frame_;
  int framesReceived_ = 0;
  std::vector<QPointer<QWidget>> surfaces_;
  // The channel handler holds this weakly: a disposed player is never reached.
  std::shared_ptr<HostedPlayer*> self_ = std::make_shared<HostedPlayer*>(this);
};

}  // namespace host::media
