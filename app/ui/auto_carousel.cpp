#include "app/ui/auto_carousel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/timer.h"
#include "engine/nav/route.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Wrapping around is a long run of pages that repeats the items, started in its middle, so
// the carousel can go on either way for longer than anyone swipes.
constexpr int repeats = 1000;

class AutoCarouselState final : public State<AutoCarousel> {
 public:
  void initState() override {
    controller_ = std::make_unique<PageController>(view().count * (repeats / 2), view().viewportFraction);
    scrolled_ = controller_->addListener([this] {
      if (mounted()) setState([] {});
    });
    startTimer();
  }

  // New items start again in the middle of the run.
  void didUpdateView(const AutoCarousel& old) override {
    if (old.count != view().count && controller_->hasClients()) controller_->jumpToPage(view().count * (repeats / 2));
  }

  void dispose() override {
    timer_.cancel();
    scrolled_ = {};
  }

  ViewRef build(BuildContext&) override {
    const int count = view().count;
    if (count <= 0) return SizedBox::shrink();
    PageViewOptions options{.controller = controller_.get()};
    if (view().pagesKey) options.key = ValueKey<std::string>(*view().pagesKey);
    return PageView(count * repeats, [this, count](BuildContext&, int index) { return page(index, count); }, std::move(options));
  }

 private:
  // The centred page at full size, its neighbours smaller as they slide away.
  ViewRef page(int index, int count) {
    ViewRef item = view().itemBuilder(index % count);
    if (view().enlargeFactor > 0) {
      const double distance = controller_->hasClients() ? std::abs(controller_->page() - index) : 0;
      item = Transform::scaled(1 - view().enlargeFactor * std::min(distance, 1.0), std::move(item));
    }
    return GestureDetector({.onPanStart = [this](const DragDetails&) { pressed(); },
                            .onPanUpdate = [this](const DragDetails& update) { follow(update); },
                            .onPanEnd = [this](const DragDetails& end) { released(end); },
                            .child = std::move(item)});
  }

  void startTimer() {
    timer_ = Timer::periodic(AutoCarousel::autoPlayInterval, [this](Timer&) { tick(); });
  }

  void tick() {
    if (!mounted() || !controller_->hasClients()) return;
    // Only the screen on top moves its pages.
    Route* route = ModalRoute::of(context());
    if (route && !route->isCurrent()) return;
    controller_->nextPage(AutoCarousel::slideDuration, Curves::fastOutSlowIn).ignore();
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
      controller_->animateToPage(to, AutoCarousel::slideDuration / 2, Curves::fastOutSlowIn).ignore();
    startTimer();
  }

  static constexpr double flingSpeed = 300;  // logical pixels per second

  std::unique_ptr<PageController> controller_;
  ListenerHandle scrolled_;
  Timer timer_;
  int pressedPage_ = 0;
};

}  // namespace

std::unique_ptr<StateBase> AutoCarousel::createState() const { return std::make_unique<AutoCarouselState>(); }

}  // namespace app
