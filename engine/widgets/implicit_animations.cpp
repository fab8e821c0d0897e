/*
 * Animates opacity and container looks from the value on screen to each new target. A shared state
 * template holds the two end values and a controller that runs from 0 to 1; each tick calls
 * setState, and build asks for the blend at the curved progress. The concrete states supply only
 * how to read a target from the view and how to blend two values, using the lerp helpers.
 */
#include "engine/widgets/implicit_animations.h"

#include <memory>

namespace engine {

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Blends each 8-bit channel separately, alpha included, and adds 0.5 so that the cast rounds: 0 to
// 255 at 0.5 gives 127.5, stored as 128. A `t` outside 0 to 1 could push a channel past its 8 bits
// and into its neighbours.
Color lerp(Color a, Color b, double t) {
  auto channel = [&](int shift) {
    const double x = static_cast<double>((a.argb >> shift) & 0xFF), y = static_cast<double>((b.argb >> shift) & 0xFF);
    return static_cast<std::uint32_t>(lerp(x, y, t) + 0.5) << shift;
  };
  return Color(channel(24) | channel(16) | channel(8) | channel(0));
}

namespace {

// With either end unset there is nothing to measure from, so the target applies at once.
std::optional<double> lerpOptional(std::optional<double> a, std::optional<double> b, double t) {
  if (!a || !b) return b;
  return lerp(*a, *b, t);
}
// A colour that appears fades in from its own transparent form, which avoids passing through
// another hue; one that is removed goes at once.
std::optional<Color> lerpOptional(std::optional<Color> a, std::optional<Color> b, double t) {
  if (!b) return b;
  return lerp(a.value_or(b->withAlpha(0)), *b, t);
}
EdgeInsets lerpInsets(const EdgeInsets& a, const EdgeInsets& b, double t) {
  return {lerp(a.left, b.left, t), lerp(a.top, b.top, t), lerp(a.right, b.right, t), lerp(a.bottom, b.bottom, t)};
}
BorderRadius lerpRadius(const BorderRadius& a, const BorderRadius& b, double t) {
  return {lerp(a.topLeft, b.topLeft, t), lerp(a.topRight, b.topRight, t), lerp(a.bottomLeft, b.bottomLeft, t),
          lerp(a.bottomRight, b.bottomRight, t)};
}

// Runs from the value shown to each new target; `Value` is what the view animates.
template <class V, class Value>
class ImplicitState : public State<V> {
 public:
  // The controller starts at 1 with both ends equal, so the first build shows the target without
  // animating.
  void initState() override {
    from_ = to_ = target(this->view());
    controller_ = std::make_unique<AnimationController>(this->context(), AnimationController::Options{.duration = animation().duration, .value = 1});
    listener_ = controller_->addListener(this->guarded([this] { this->setState(); }));
  }

  void didUpdateView(const V&) override {
    Value next = target(this->view());
    if (next == to_) return;
    // Read before `to_` and the controller change, since it depends on both. A linear fade from 0
    // to 1 that is redirected halfway thus restarts from 0.5 without a jump.
    from_ = shown();
    to_ = std::move(next);
    controller_->setValue(0);
    auto onEnd = animation().onEnd;
    // `onEnd` is copied so that this run reports to the handler it started with, and only if the
    // controller stands at 1 by then.
    controller_->forward().then(this->guarded([this, onEnd] {
      if (onEnd && controller_->value() >= 1) onEnd();
    }));
  }

  void dispose() override {
    listener_.cancel();
    controller_.reset();
  }

 protected:
  virtual Value target(const V& view) const = 0;
  virtual Value between(const Value& from, const Value& to, double t) const = 0;
  Value shown() const { return between(from_, to_, animation().curve.transform(controller_ ? controller_->value() : 1)); }

 private:
  const ImplicitAnimation& animation() const { return this->view().animation; }

  Value from_{}, to_{};
  std::unique_ptr<AnimationController> controller_;
  ListenerHandle listener_;
};

class AnimatedOpacityState final : public ImplicitState<AnimatedOpacity, double> {
 public:
  ViewRef build(BuildContext&) override { return Opacity({.opacity = shown(), .child = view().child}); }

 protected:
  double target(const AnimatedOpacity& view) const override { return view.opacity; }
  double between(const double& from, const double& to, double t) const override { return lerp(from, to, t); }
};

// The animated part of a container. Its equality decides whether a rebuild starts a run; alignment
// and child are left out, so they change immediately.
struct ContainerLook {
  std::optional<double> width, height;
  EdgeInsets padding, margin;
  std::optional<Color> color;
  std::optional<BoxDecoration> decoration;
  bool operator==(const ContainerLook&) const = default;
};

class AnimatedContainerState final : public ImplicitState<AnimatedContainer, ContainerLook> {
 public:
  ViewRef build(BuildContext&) override {
    const ContainerLook look = shown();
    return Container({.width = look.width,
                      .height = look.height,
                      .padding = look.padding,
                      .margin = look.margin,
                      .color = look.color,
                      .decoration = look.decoration,
                      .alignment = view().alignment,
                      .child = view().child});
  }

 protected:
  ContainerLook target(const AnimatedContainer& v) const override { return {v.width, v.height, v.padding, v.margin, v.color, v.decoration}; }
  ContainerLook between(const ContainerLook& a, const ContainerLook& b, double t) const override {
    // Starting from the target means that whatever is not blended below, such as the rest of the
    // decoration, takes its new value at once.
    ContainerLook out = b;
    out.width = lerpOptional(a.width, b.width, t);
    out.height = lerpOptional(a.height, b.height, t);
    out.padding = lerpInsets(a.padding, b.padding, t);
    out.margin = lerpInsets(a.margin, b.margin, t);
    out.color = lerpOptional(a.color, b.color, t);
    if (a.decoration && b.decoration) {
      out.decoration->color = lerpOptional(a.decoration->color, b.decoration->color, t);
      if (a.decoration->borderRadius && b.decoration->borderRadius)
        out.decoration->borderRadius = lerpRadius(*a.decoration->borderRadius, *b.decoration->borderRadius, t);
    }
    return out;
  }
};

}  // namespace

std::unique_ptr<StateBase> AnimatedOpacity::createState() const { return std::make_unique<AnimatedOpacityState>(); }
std::unique_ptr<StateBase> AnimatedContainer::createState() const { return std::make_unique<AnimatedContainerState>(); }

}  // namespace engine
