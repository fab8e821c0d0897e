/*
 * Moves one line of text sideways by driving a scroll controller from a periodic timer. The build
 * only hands the controller to the scroll view; each tick then shifts the offset directly, without
 * rebuilding.
 */
#include "app/ui/tab_layout/marquee_text.h"

#include "engine/core/timer.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr auto tick = std::chrono::milliseconds(50);
constexpr double stepPixels = 2;  // 40 logical pixels a second

class MarqueeTextState final : public State<MarqueeText> {
 public:
  void initState() override {
    ticker_ = Timer::periodic(tick, guarded([this](Timer&) { advance(); }));
  }

  ViewRef build(BuildContext&) override {
    return SizedBox({.height = view().height,
                     .child = SingleChildScrollView(Text(view().text, {.style = view().style, .maxLines = 1, .softWrap = false}),
                                                    {.controller = &controller_,
                                                     .scrollDirection = Axis::horizontal,
                                                     .physics = ScrollPhysics::never})});
  }

 private:
  void advance() {
    // Until the scroll view is attached to the controller there is no position to read, so such
    // ticks are skipped.
    if (!controller_.hasClients()) return;
    const double end = controller_.position().maxScrollExtent;
    if (end <= 0) return;  // it fits: nothing to scroll
    const double next = controller_.offset() + stepPixels;
    // With an end of 101, an offset of 100 would become 102 and returns to 0; landing exactly on
    // the end is still shown for one tick.
    controller_.jumpTo(next > end ? 0 : next);
  }

  ScrollController controller_;
  Timer ticker_;
};

}  // namespace

std::unique_ptr<StateBase> MarqueeText::createState() const { return std::make_unique<MarqueeTextState>(); }

}  // namespace app
