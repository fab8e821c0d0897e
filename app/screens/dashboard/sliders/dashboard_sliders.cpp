#include "app/screens/dashboard/sliders/dashboard_sliders.h"

#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/config/flavor_config.h"
#include "app/screens/dashboard/sliders/slider_card.h"
#include "app/ui/auto_carousel.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

BannerCarousel::BannerCarousel(std::vector<SliderData> sliders) : sliders(std::move(sliders)) {
  key = ValueKey<std::string>("dashboard-sliders");
}

ViewRef BannerCarousel::build(BuildContext& context) const {
  ViewRef pages = std::make_shared<AutoCarousel>(AutoCarouselOptions{
      .count = static_cast<int>(sliders.size()),
      .itemBuilder = [sliders = sliders](int index) -> ViewRef { return std::make_shared<SliderCard>(sliders[index]); },
      .pagesKey = "dashboard-sliders-pages",
      .enlargeFactor = enlargeFactor});
  const auto& media = MediaQuery::of(context);
  if (media.orientation() == Orientation::landscape) return SizedBox({.height = landscapeHeight, .child = pages});
  if (const auto height = FlavorConfig::instance().sliderHeight) return SizedBox({.height = *height, .child = pages});
  return AspectRatio({.aspectRatio = 16.0 / 9.0, .child = pages});
}

// The banners are the bloc's latest SliderLoaded, not only its current state: the bloc says many
// kinds of things, and a carousel built after it moved on (the home rebuilt by the configuration)
// would otherwise show no banners until the next load.
ViewRef DashboardSliders::build(BuildContext& context) const {
  auto& bloc = context.read<DashboardBloc>();
  return BlocBuilder<DashboardBloc>(
      [&bloc](BuildContext&, const DashboardState&) -> ViewRef {
        const auto* loaded = bloc.latestOf<SliderLoaded>();
        if (!loaded || loaded->sliders.empty()) return SizedBox::shrink();
        return std::make_shared<BannerCarousel>(loaded->sliders);
      },
      {.buildWhen = [](const DashboardState&, const DashboardState& next) { return std::holds_alternative<SliderLoaded>(next); },
       .bloc = &bloc});
}

}  // namespace app
