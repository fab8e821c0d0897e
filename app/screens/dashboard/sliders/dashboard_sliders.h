#pragma once

#include <chrono>
#include <vector>

#include "app/models/home/slider_data.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The dashboard's banner carousel: the banners of the latest `SliderLoaded`, redrawn only when
// the dashboard bloc says `SliderLoaded` again; nothing before the first.
class DashboardSliders final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// One full-width banner at a time, wrapping from the last to the first; every 4 s it slides on
// (800 ms) unless another screen is on top or a finger is on it.
class BannerCarousel final : public engine::StatefulView {
 public:
  static constexpr std::chrono::milliseconds autoPlayInterval{4000};
  static constexpr std::chrono::milliseconds slideDuration{800};
  static constexpr double enlargeFactor = 0.3;
  static constexpr double landscapeHeight = 300;

  explicit BannerCarousel(std::vector<SliderData> sliders);
  std::vector<SliderData> sliders;

  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
