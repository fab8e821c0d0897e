#pragma once

#include <memory>
#include <string>

#include "engine/views/stateful_view.h"
#include "engine/widgets/scroll_controller.h"

namespace app {

// The short clips one per page of a vertical pager in a 9:16 area; asked for when the screen is
// made. Each opener gives a new page controller (first page 0).
class VideoShorts final : public engine::StatefulView {
 public:
  explicit VideoShorts(std::shared_ptr<engine::PageController> controller) : controller(std::move(controller)) {}
  std::shared_ptr<engine::PageController> controller;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// One clip that plays by itself without controls or looping, sent with the Referer header even
// when it is empty, and turns the pager to the next page when the clip ends. Leaving the tree
// pauses and releases its player.
class ShortsPlayer final : public engine::StatefulView {
 public:
  ShortsPlayer(std::string url, std::string referer, std::shared_ptr<engine::PageController> controller)
      : url(std::move(url)), referer(std::move(referer)), controller(std::move(controller)) {}
  std::string url;
  std::string referer;
  std::shared_ptr<engine::PageController> controller;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The shorts screen as the bottom bar and the tiles open it: on its first page.
engine::ViewRef videoShortsPage();

}  // namespace app
