/*
 * Turns zoom and drag gestures into a scale and translation applied to the child. The state wraps
 * the child in a zoom detector, a pan detector, a clip and a transform; each gesture computes the
 * next transform through the static functions, which also limit it, and rebuilds if it differs.
 */
#include "engine/widgets/interactive_viewer.h"

#include <algorithm>

#include "engine/widgets/gestures.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/transform.h"

namespace engine {

namespace {

// The child enlarged by `scale` about its centre may move this far each way before a gap shows.
Offset kept(Offset translation, double scale, Size size) {
  // At scale 2 in a box 300 wide the child overhangs by 150 on each side, so x is 150. The floor
  // of 0 keeps the clamp bounds in order for scales below 1.
  const double x = std::max(0.0, (scale - 1) * size.width / 2), y = std::max(0.0, (scale - 1) * size.height / 2);
  return {std::clamp(translation.dx, -x, x), std::clamp(translation.dy, -y, y)};
}

class ViewerState final : public State<InteractiveViewer> {
 public:
  ViewRef build(BuildContext&) override {
    const ViewerTransform shown = current();
    return ZoomDetector({.onZoom = guarded([this](const ZoomDetails& details) { zoom(details); }),
                         .child = GestureDetector({.onPanUpdate = guarded([this](const DragDetails& drag) { pan(drag.delta); }),
                                                   .child = ClipRRect({.child = Transform({.translation = shown.translation,
                                                                                           .scale = shown.scale,
                                                                                           .child = view().child})})})});
  }

 private:
  // A controller, when given, takes precedence over the state's own copy.
  ViewerTransform current() const { return view().controller ? view().controller->value() : own_; }

  void show(const ViewerTransform& next) {
    if (next == current()) return;
    setState([&] {
      own_ = next;
      if (view().controller) view().controller->setValue(next);
    });
  }

  void zoom(const ZoomDetails& details) {
    // Remembered because drag details carry no size, and panning needs one for its limits.
    size_ = details.size;
    show(InteractiveViewer::zoomed(current(), details, view().minScale, view().maxScale));
  }

  void pan(Offset delta) { show(InteractiveViewer::panned(current(), delta, size_)); }

  ViewerTransform own_;
  Size size_;
};

}  // namespace

ViewerTransform InteractiveViewer::zoomed(const ViewerTransform& from, const ZoomDetails& details, double minScale, double maxScale) {
  // The inner max keeps the clamp valid when maxScale is below minScale.
  const double scale = std::clamp(from.scale * details.factor, minScale, std::max(minScale, maxScale));
  // The point of the child under the pointer stays under it.
  const Offset centre{details.size.width / 2, details.size.height / 2};
  const Offset fromCentre = details.focalPoint - centre;
  const double ratio = scale / from.scale;
  // In a box 200 wide, doubling from rest with the pointer at 150 gives fromCentre 50, ratio 2 and
  // a move of 50 - 2 * 50 = -50. The point 50 right of the centre lands at 2 * 50 - 50 = 50, where
  // it was.
  const Offset moved{fromCentre.dx - ratio * (fromCentre.dx - from.translation.dx), fromCentre.dy - ratio * (fromCentre.dy - from.translation.dy)};
  return {scale, kept(moved, scale, details.size)};
}

ViewerTransform InteractiveViewer::panned(const ViewerTransform& from, Offset delta, Size size) {
  return {from.scale, kept(from.translation + delta, from.scale, size)};
}

std::unique_ptr<StateBase> InteractiveViewer::createState() const { return std::make_unique<ViewerState>(); }

}  // namespace engine
