#pragma once

#include "app/models/home/slider_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// One banner of the carousel: its picture across the full width; a tap opens what it advertises.
class SliderCard final : public engine::StatelessView {
 public:
  explicit SliderCard(SliderData slider) : slider(std::move(slider)) {}
  SliderData slider;

  // The screen the banner opens, by its "TypeFlag" compared as text (a number never matches),
  // or null.
  static engine::ViewRef handleBannerNavigation(const SliderData& slider);

  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
