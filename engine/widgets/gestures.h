#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/views/geometry.h"
#include "engine/widgets/primitive_of.h"

namespace engine {

struct DragDetails {
  Offset delta{};            // since the last update
  Offset totalDelta{};       // since the start
  Offset velocity{};         // logical pixels per second, at the end
};

struct TapDetails {
  Offset localPosition{};  // inside the tapped primitive
};

// What a primitive does with the user's input. The backend (or the tester) finds the nearest
// interactive primitive at the pointer and calls these; false means "not handled here".
class Interactive {
 public:
  virtual ~Interactive() = default;
  virtual bool tap() const { return false; }
  // A tap at a known place; where the place does not matter it is a plain tap.
  virtual bool tapAt(const TapDetails& /*details*/) const { return tap(); }
  virtual bool doubleTap() const { return false; }
  // Whether a double tap means something here: a single tap then waits to see that it is not one.
  virtual bool handlesDoubleTap() const { return false; }
  virtual bool longPress() const { return false; }
  // A drag as it happens: dragStart says whether this primitive follows it; if so it hears each
  // move and the release (with the velocity). The window calls them live.
  virtual bool dragStart(const DragDetails& /*start*/) const { return false; }
  virtual void dragUpdate(const DragDetails& /*update*/) const {}
  virtual void dragEnd(const DragDetails& /*end*/) const {}
  // A whole drag at once (the tester's way); false when this primitive does not follow drags.
  bool drag(const DragDetails& start, const std::vector<DragDetails>& updates, const DragDetails& end) const {
    if (!dragStart(start)) return false;
    for (const auto& update : updates) dragUpdate(update);
    dragEnd(end);
    return true;
  }
};

// Calls `handler` when set; a missing handler means the gesture is not handled.
template <class... A>
bool invoke(const std::function<void(A...)>& handler, std::type_identity_t<A>... args) {
  if (!handler) return false;
  handler(args...);
  return true;
}

struct GestureOptions {
  Key key{};
  std::function<void()> onTap{};
  std::function<void(const TapDetails&)> onTapUp{};  // before onTap, with the place
  std::function<void()> onDoubleTap{};
  std::function<void()> onLongPress{};
  std::function<void(const DragDetails&)> onPanStart{};
  std::function<void(const DragDetails&)> onPanUpdate{};
  std::function<void(const DragDetails&)> onPanEnd{};
  ViewRef child{};
};

class GestureDetector final : public SingleChildOf<GestureOptions>, public Interactive {
 public:
  using SingleChildOf::SingleChildOf;
  bool tap() const override { return tapAt({}); }
  bool tapAt(const TapDetails& details) const override {
    const bool placed = invoke(onTapUp, details);
    return invoke(onTap) || placed;
  }
  bool doubleTap() const override { return invoke(onDoubleTap); }
  bool handlesDoubleTap() const override { return static_cast<bool>(onDoubleTap); }
  bool longPress() const override { return invoke(onLongPress); }
  bool dragStart(const DragDetails& start) const override {
    if (!onPanStart && !onPanUpdate && !onPanEnd) return false;
    invoke(onPanStart, start);
    return true;
  }
  void dragUpdate(const DragDetails& update) const override { invoke(onPanUpdate, update); }
  void dragEnd(const DragDetails& end) const override { invoke(onPanEnd, end); }
};

// A tappable area with an ink response.
class InkWell final : public SingleChildOf<GestureOptions>, public Interactive {
 public:
  using SingleChildOf::SingleChildOf;
  bool tap() const override { return invoke(onTap); }
  bool doubleTap() const override { return invoke(onDoubleTap); }
  bool handlesDoubleTap() const override { return static_cast<bool>(onDoubleTap); }
  bool longPress() const override { return invoke(onLongPress); }
};

struct MouseRegionOptions {
  Key key{};
  std::function<void()> onEnter{};
  std::function<void()> onExit{};
  ViewRef child{};
};

// Hears the mouse pointer come over its child and leave it (desktop hover).
class MouseRegion final : public SingleChildOf<MouseRegionOptions> {
 public:
  using SingleChildOf::SingleChildOf;
  void enter() const {
    if (onEnter) onEnter();
  }
  void exit() const {
    if (onExit) onExit();
  }
};

}  // namespace engine
