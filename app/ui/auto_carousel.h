#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/views/stateful_view.h"

namespace app {

struct AutoCarouselOptions {
  int count = 0;
  std::function<engine::ViewRef(int index)> itemBuilder;
  std::optional<std::string> pagesKey;  // the key of its page view
  double viewportFraction = 1.0;
  // How much smaller a page grows as it slides a whole page away from the centre.
  double enlargeFactor = 0;
};

// Pages that wrap from the last to the first; every 4 s it slides on (800 ms) unless another
// screen is on top or a finger is on it. Its height is its parent's to give.
class AutoCarousel final : public engine::StatefulView, public AutoCarouselOptions {
 public:
  static constexpr std::chrono::milliseconds autoPlayInterval{4000};
  static constexpr std::chrono::milliseconds slideDuration{800};

  explicit AutoCarousel(AutoCarouselOptions options) : AutoCarouselOptions(std::move(options)) {}

  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
