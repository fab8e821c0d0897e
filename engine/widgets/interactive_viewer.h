#pragma once

#include <functional>

#include "engine/views/change_notifier.h"
#include "engine/views/geometry.h"
#include "engine/views/stateful_view.h"
#include "engine/widgets/primitive_of.h"

namespace engine {

// A zoom gesture over a primitive: the wheel, Ctrl+wheel or a touchpad pinch.
struct ZoomDetails {
  double factor = 1;      // above 1 enlarges
  Offset focalPoint{};    // where the pointer is, inside the primitive
  Size size{};            // the primitive's own size
};

struct ZoomDetectorOptions {
  Key key{};
  std::function<void(const ZoomDetails&)> onZoom{};
  ViewRef child{};
};
// Hears zoom gestures over its child; the backend (or the tester) calls zoom.
class ZoomDetector final : public SingleChildOf<ZoomDetectorOptions> {
 public:
  using SingleChildOf::SingleChildOf;
  bool zoom(const ZoomDetails& details) const {
    if (!onZoom) return false;
    onZoom(details);
    return true;
  }
};

// How an InteractiveViewer shows its child: enlarged by `scale` about the centre, then moved.
struct ViewerTransform {
  double scale = 1;
  Offset translation{};
  bool operator==(const ViewerTransform&) const = default;
};

struct InteractiveViewerOptions {
  Key key{};
  double minScale = 1;
  double maxScale = 4;
  // Optional: the owner reads (or resets) the transform here.
  ValueNotifier<ViewerTransform>* controller = nullptr;
  ViewRef child{};
};
// Zoom and pan over a child that keeps its layout: the wheel, Ctrl+wheel and a pinch zoom about
// the pointer, a drag moves the enlarged child, which never leaves a gap at the box's edges.
class InteractiveViewer final : public StatefulView, public InteractiveViewerOptions {
 public:
  explicit InteractiveViewer(InteractiveViewerOptions options) : InteractiveViewerOptions(std::move(options)) {
    View::key = InteractiveViewerOptions::key;
  }
  std::unique_ptr<StateBase> createState() const override;

  // The transform after zooming `from` by `details`, kept within the scale limits and the box.
  static ViewerTransform zoomed(const ViewerTransform& from, const ZoomDetails& details, double minScale, double maxScale);
  // The transform moved by `delta`, kept within the box of `size`.
  static ViewerTransform panned(const ViewerTransform& from, Offset delta, Size size);
};

}  // namespace engine
