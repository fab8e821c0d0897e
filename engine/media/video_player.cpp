/*
 * Shows a controller's player as a native view and pauses it while the app is in the background.
 * The state listens to its current controller and rebuilds when initialisation flips, so position
 * and volume changes cost no rebuild. App lifecycle changes go straight to the controller, and a
 * flag remembers whether this view did the pausing.
 */
#include "engine/media/video_player.h"

#include "engine/media/media_channels.h"
#include "engine/views/app_lifecycle.h"
#include "engine/views/build_context.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/platform_views.h"

namespace engine::media {

namespace {

constexpr Color kBlack = 0xFF000000;

class VideoPlayerState final : public State<VideoPlayer>, public AppLifecycleObserver {
 public:
  void initState() override {
    observeAppLifecycle(context().owner());
    follow();
  }
  void didUpdateView(const VideoPlayer& old) override {
    if (old.controller != view().controller) follow();
  }

  void didChangeAppLifecycleState(AppLifecycleState state) override {
    const auto& controller = view().controller;
    if (!controller || controller->options().videoPlayerOptions.allowBackgroundPlayback) return;
    if (state == AppLifecycleState::paused) {
      // Only a player that was running is marked, so one the user had paused stays paused on
      // resume.
      pausedByApp_ = controller->value().isPlaying;
      if (pausedByApp_) controller->pause().ignore();
    } else if (state == AppLifecycleState::resumed && pausedByApp_) {
      pausedByApp_ = false;
      controller->play().ignore();
    }
  }

  ViewRef build(BuildContext&) override {
    const auto& controller = view().controller;
    // The id is needed besides the initialised flag, since it becomes both the key and the host's
    // `playerId`.
    const std::optional<std::int64_t> id = controller ? controller->playerId() : std::nullopt;
    if (!controller || !controller->value().isInitialized || !id) return Container({.color = kBlack});
    // Keyed by the player: another player gets a native view of its own.
    return PlatformView(kVideoViewType, {.key = ValueKey<std::int64_t>(*id),
                                         .creationParams = EncodableMap{{"playerId", *id}}});
  }

 private:
  void follow() {
    // A pause made on the previous controller must not start the new one on resume.
    pausedByApp_ = false;
    listening_ = {};
    if (!view().controller) return;
    // The view's look changes only with initialisation (the pictures come from the host).
    listening_ = view().controller->addListener(guarded([this] {
      const bool shown = view().controller->value().isInitialized;
      if (shown != shown_) setState();
      shown_ = shown;
    }));
    // Taken now, as the listener only hears later changes.
    shown_ = view().controller->value().isInitialized;
  }

  ListenerHandle listening_;
  bool shown_ = false;
  bool pausedByApp_ = false;
};

}  // namespace

std::unique_ptr<StateBase> VideoPlayer::createState() const { return std::make_unique<VideoPlayerState>(); }

}  // namespace engine::media
