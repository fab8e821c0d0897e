#pragma once

#include <vector>

#include "app/models/home/slider_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// The dashboard's banner carousel: the banners of the latest `SliderLoaded`, redrawn only when
// the dashboard bloc says `SliderLoaded` again; nothing before the first.
class DashboardSliders final : public engine::StatelessView {
 public:
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// One full-width banner at a time in an AutoCarousel, its neighbours smaller as they slide.
class BannerCarousel final : public engine::StatelessView {
 public:
  static constexpr double enlargeFactor = 0.3;
  static constexpr double landscapeHeight = 300;

  explicit BannerCarousel(std::vector<SliderData> sliders);
  std::vector<SliderData> sliders;

  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
