/*
 * Draws a ruler as a stack of positioned ticks that slides under a fixed marker, and turns drags
 * into values on the tick grid. The controller holds the value: a drag writes to it, its listener
 * triggers a rebuild, and the build places the ticks around the new value. Positions are handled
 * as whole tick numbers counted from `min`, so repeated drags add up no rounding error.
 */
#include "engine/widgets/ruler_picker.h"

#include <algorithm>
#include <cmath>

#include "engine/widgets/widgets.h"

namespace engine {

namespace {

// The nearest tick, counted from `min`: with min 0 and step 0.5, 3.2 gives 6.4 and so tick 6.
// `step` must not be zero.
long long tickOf(const RulerPicker& ruler, double value) { return std::llround((value - ruler.min) / ruler.step); }

class RulerPickerState final : public State<RulerPicker> {
 public:
  void initState() override {
    // The value lives in the controller, so the empty setState is there just to request a rebuild.
    if (view().controller) listener_ = view().controller->addListener([this] { setState([] {}); });
  }

  ViewRef build(BuildContext&) override {
    const RulerPicker& ruler = view();
    const double value = ruler.controller ? ruler.controller->value() : ruler.min;
    const double middle = ruler.width / 2;
    const long long at = tickOf(ruler, value);
    const long long last = tickOf(ruler, ruler.max);
    // Ticks from the middle to an edge, plus one spare: 300 wide at a spacing of 8 gives
    // ceil(18.75) + 1 = 20. A long range thus costs no more views than a short one.
    const long long half = static_cast<long long>(std::ceil(middle / ruler.tickSpacing)) + 1;
    Views marks;
    for (long long tick = std::max(0LL, at - half); tick <= std::min(last, at + half); ++tick) {
      const double x = middle + static_cast<double>(tick - at) * ruler.tickSpacing;
      const bool labelled = ruler.labelEvery > 0 && tick % ruler.labelEvery == 0;
      marks.push_back(Positioned({.left = x, .top = 0, .width = 1, .height = labelled ? 28.0 : 14.0,
                                  .child = Container({.color = Color(0xFF9E9E9E)})}));
      if (labelled) {
        const double tickValue = ruler.min + static_cast<double>(tick) * ruler.step;
        const std::string label = ruler.labelOf ? ruler.labelOf(tickValue) : std::to_string(static_cast<long long>(tickValue));
        marks.push_back(Positioned({.left = x - 20, .top = 32, .width = 40,
                                    .child = Text(label, {.style = TextStyle{.color = Color(0xFF616161), .fontSize = 11},
                                                          .textAlign = TextAlign::center})}));
      }
    }
    marks.push_back(Positioned({.left = middle - 1.5, .top = 0, .width = 3, .height = 40,
                                .child = Container({.color = ruler.markerColor})}));
    return GestureDetector({.onPanStart = [this](const DragDetails&) { dragFrom_ = view().controller ? view().controller->value() : view().min; },
                            .onPanUpdate = [this](const DragDetails& drag) { dragTo(drag.totalDelta.dx); },
                            .child = SizedBox({.width = ruler.width, .height = ruler.height,
                                               .child = Stack({.children = std::move(marks)})})});
  }

 private:
  // Measured from where the drag began: a pointer that moves a pixel at a time still walks the
  // ruler tick by tick.
  void dragTo(double dx) {
    RulerPickerController* controller = view().controller;
    if (!controller) return;
    // Computed from the start value and the total distance, so moves within one tick give the same
    // value and stop at the check below.
    const double next = view().valueAfterDrag(dragFrom_, dx);
    if (next == controller->value()) return;
    // The controller is set before the callback runs, so a callback that reads it finds the new
    // value.
    controller->setValue(next);
    if (view().onValueChanged) view().onValueChanged(next);
  }

  ListenerHandle listener_;
  double dragFrom_ = 0;
};

}  // namespace

std::unique_ptr<StateBase> RulerPicker::createState() const { return std::make_unique<RulerPickerState>(); }

double RulerPicker::valueAfterDrag(double from, double dx) const {
  // Dragging the ruler to the right brings smaller values under the marker.
  const long long last = tickOf(*this, max);
  // From 50 with min 0, step 1 and spacing 8, a drag of 20 is 2.5 ticks, rounded away from zero to
  // 3, which gives 47; a drag of -20 gives 53. `max` must not lie below `min`, since std::clamp
  // needs ordered bounds.
  const long long tick = std::clamp(tickOf(*this, from) - std::llround(dx / tickSpacing), 0LL, last);
  return min + static_cast<double>(tick) * step;
}

}  // namespace engine
