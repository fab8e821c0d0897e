#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/binary_messenger.h"
#include "engine/codec/encodable_value.h"
#include "engine/codec/method_channel.h"
#include "engine/core/clock.h"
#include "engine/core/timer.h"
#include "engine/views/geometry.h"

namespace engine::testing {

// The host's media plug-ins for headless tests, on the loop's (fake) clock: video and sound
// players that "play" the items the test names, and a recorder. Speaks the same channels as
// the host, so the app's controllers run unchanged.
class FakeMediaHost {
 public:
  struct Item {
    Duration duration{};
    Size size{};
  };
  struct Player {
    std::string kind;
    EncodableValue source;
    bool playing = false;
    double position = 0;  // seconds
    double speed = 1;
    double volume = 1;
    bool looping = false;
    std::optional<Item> item;
  };
  struct Recording {
    std::string path;
    bool running = false;
    bool paused = false;
  };

  explicit FakeMediaHost(BinaryMessenger& hostEnd);
  ~FakeMediaHost();
  FakeMediaHost(const FakeMediaHost&) = delete;
  FakeMediaHost& operator=(const FakeMediaHost&) = delete;

  // Items the players can open, by address; any other source fails with "Source error".
  void addItem(std::string uri, Item item) { items_[std::move(uri)] = item; }
  // Without one, the recorder answers as the host does on a machine without an input device.
  void setMicrophone(bool present) { microphone_ = present; }

  const Player* player(std::int64_t id) const;
  // The player starts or stops waiting for data, as a stalled network makes it.
  void setBuffering(std::int64_t id, bool buffering);
  std::size_t livePlayers() const { return players_.size(); }
  const Recording* recording(std::int64_t id) const;

 private:
  struct Recorder {
    Recording recording;
    Stopwatch recorded;
    std::optional<Duration> limit;
    Timer limitTimer;
  };

  void listenKind(const std::string& kind);
  void handleKind(const std::string& kind, const MethodCall& call, const MethodResult& result);
  void handlePlayer(std::int64_t id, const MethodCall& call, const MethodResult& result);
  void handleRecorder(std::int64_t id, const MethodCall& call, const MethodResult& result);
  void tick();
  void send(const std::string& kind, std::int64_t id, const char* event, EncodableMap values = {});
  EncodableValue finishRecording(std::int64_t id);

  BinaryMessenger& messenger_;
  std::map<std::string, Item> items_;
  bool microphone_ = true;
  std::map<std::int64_t, Player> players_;
  std::map<std::int64_t, Recorder> recorders_;
  std::int64_t nextId_ = 1;
  Timer ticker_;
  std::shared_ptr<FakeMediaHost*> self_ = std::make_shared<FakeMediaHost*>(this);
};

}  // namespace engine::testing
