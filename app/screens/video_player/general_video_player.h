#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/views/stateful_view.h"

namespace app {

struct GeneralVideoPlayerOptions {
  std::string url;
  bool showAppBar = true;
  bool autoPlay = false;
  // Shown instead of the error text when the video cannot be loaded (an item's thumbnail).
  engine::ViewRef errorView{};
  // Called once as the view goes, with where the player stood (none before it was ready).
  std::function<void(std::optional<engine::Duration>)> onClose{};
};

// One network video with the app's controls in a 16:9 box: a screen of its own (solution and
// chat videos: app bar, no autoplay) or inside another view (no app bar, autoplay). Set up once
// per view with the player Referer; reports nothing.
class GeneralVideoPlayer final : public engine::StatefulView, public GeneralVideoPlayerOptions {
 public:
  explicit GeneralVideoPlayer(GeneralVideoPlayerOptions options) : GeneralVideoPlayerOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

// A course's demo video in a 16:9 frame, playing by itself, the course picture standing in when
// it cannot be loaded (the course overviews).
engine::ViewRef courseDemoVideo(std::string address, std::optional<std::string> picture);

}  // namespace app
