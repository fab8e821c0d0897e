#pragma once

#include <functional>
#include <string>

#include "engine/views/change_notifier.h"
#include "engine/views/stateful_view.h"
#include "engine/views/text_style.h"

namespace engine {

// The value a ruler picker stands at; the picker follows changes made here.
class RulerPickerController : public ValueNotifier<double> {
 public:
  explicit RulerPickerController(double initial = 0) : ValueNotifier<double>(initial) {}
};

struct RulerPickerOptions {
  Key key{};
  RulerPickerController* controller = nullptr;  // required
  double min = 0, max = 100;
  double step = 1;  // one tick
  double width = 300, height = 80;
  double tickSpacing = 8;  // logical pixels between ticks
  int labelEvery = 10;     // a long, labelled tick every this many ticks
  Color markerColor = Colors::blue;
  // A long tick's label; by default the value cut to a whole number.
  std::function<std::string(double)> labelOf{};
  // Each new value a drag reaches, on the tick grid and within [min, max].
  std::function<void(double)> onValueChanged{};
};

// A horizontal ruler dragged under a fixed marker in its middle: the value under the marker is
// the picked one.
class RulerPicker final : public StatefulView, public RulerPickerOptions {
 public:
  explicit RulerPicker(RulerPickerOptions options) : RulerPickerOptions(std::move(options)) { View::key = RulerPickerOptions::key; }
  std::unique_ptr<StateBase> createState() const override;

  // The value a drag of `dx` pixels (rightwards positive) moves `from` to: on the tick grid,
  // clamped to the range.
  double valueAfterDrag(double from, double dx) const;
};

}  // namespace engine
