#pragma once

#include <memory>

#include "app/screens/video_player/player_targets.h"
#include "engine/views/stateful_view.h"

namespace app {

// A recorded item whose link is a web page (an outside host's embed page), in a web view behind
// the watch-count check, with a switch between the 16:9 layout and the page filling the window.
// Closing reports the seconds the screen was open, with no position. The outside page gets no
// channel into the app.
class WebViewPlayer final : public engine::StatefulView {
 public:
  explicit WebViewPlayer(WebViewPlayerArgs args) : args(std::move(args)) {}
  WebViewPlayerArgs args;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
