#include "app/screens/dashboard/sliders/dashboard_sliders.h"

#include <algorithm>
#include <cmath>

#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/config/flavor_config.h"
#include "app/screens/dashboard/sliders/slider_card.h"
#include "engine/core/timer.h"
#include "engine/nav/route.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Wrapping around is a long run of pages that repeats the banners, started in its middle, so
// the carousel can go on either way for longer than anyone swipes.
constexpr int repeats = 1000;

class BannerCarouselState final : public State<BannerCarousel> {
 public:
  void initState() override {
    const int count = static_cast<int>(view().sliders.size());
    controller_ = std::make_unique<PageController>(count * (repeats / 2));
    scrolled_ = controller_->addListener([this] {
      if (mounted()) setState([] {});
    });
    startTimer();
  }

  // New banners start again in the middle of the run.
  void didUpdateView(const BannerCarousel& old) override {
    if (old.sliders.size() != view().sliders.size() && controller_->hasClients())
      controller_->jumpToPage(static_cast<int>(view().sliders.size()) * (repeats / 2));
  }

  void dispose() override {
    timer_.cancel();
    scrolled_ = {};
  }

  ViewRef build(BuildContext& context) override {
    const auto& sliders = view().sliders;
    const int count = static_cast<int>(sliders.size());
    ViewRef pages = PageView(count * repeats,
                             [this, count](BuildContext&, int index) { return page(index, count); },
                             {.key = ValueKey<std::string>("dashboard-sliders-pages"), .controller = controller_.get()});
    const auto& media = MediaQuery::of(context);
    if (media.orientation() == Orientation::landscape)
      return SizedBox({.height = BannerCarousel::landscapeHeight, .child = pages});
    if (const auto height = FlavorConfig::instance().sliderHeight) return SizedBox({.height = *height, .child = pages});
    return AspectRatio({.aspectRatio = 16.0 / 9.0, .child = pages});
  }

 private:
  // The centred banner at full size, its neighbours smaller as they slide away.
  ViewRef page(int index, int count) {
    const double distance = controller_->hasClients() ? std::abs(controller_->page() - index) : 0;
    const double scale = 1 - BannerCarousel::enlargeFactor * std::min(distance, 1.0);
    return GestureDetector({.onPanStart = [this](const DragDetails&) { pressed(); },
                            .onPanUpdate = [this](const DragDetails& update) { follow(update); },
                            .onPanEnd = [this](const DragDetails& end) { released(end); },
                            .child = Transform::scaled(scale, std::make_shared<SliderCard>(view().sliders[index % count]))});
  }

  void startTimer() {
    timer_ = Timer::periodic(BannerCarousel::autoPlayInterval, [this](Timer&) { tick(); });
  }

  void tick() {
    if (!mounted() || !controller_->hasClients()) return;
    // Only the screen on top moves its banners.
    Route* route = ModalRoute::of(context());
    if (route && !route->isCurrent()) return;
    controller_->nextPage(BannerCarousel::slideDuration, Curves::fastOutSlowIn).ignore();
  }

  void pressed() {
    timer_.cancel();
    pressedPage_ = static_cast<int>(std::lround(controller_->page()));
  }

  void follow(const DragDetails& update) { controller_->jumpTo(controller_->offset() - update.delta.dx); }

  // Snaps to a whole page: the next or previous one after a fling or more than half a page,
  // else back; then a new timer.
  void released(const DragDetails& end) {
    const double moved = controller_->page() - pressedPage_;
    int to = pressedPage_;
    if (end.velocity.dx < -flingSpeed || moved > 0.5) to = pressedPage_ + 1;
    else if (end.velocity.dx > flingSpeed || moved < -0.5) to = pressedPage_ - 1;
    if (to != pressedPage_ || std::abs(moved) > 0)
      controller_->animateToPage(to, BannerCarousel::slideDuration / 2, Curves::fastOutSlowIn).ignore();
    startTimer();
  }

  static constexpr double flingSpeed = 300;  // logical pixels per second

  std::unique_ptr<PageController> controller_;
  ListenerHandle scrolled_;
  Timer timer_;
  int pressedPage_ = 0;
};

}  // namespace

BannerCarousel::BannerCarousel(std::vector<SliderData> sliders) : sliders(std::move(sliders)) {
  key = ValueKey<std::string>("dashboard-sliders");
}

std::unique_ptr<StateBase> BannerCarousel::createState() const { return std::make_unique<BannerCarouselState>(); }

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
