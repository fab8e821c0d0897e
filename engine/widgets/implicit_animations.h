#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "engine/views/animation.h"
#include "engine/views/stateful_view.h"
#include "engine/widgets/layout.h"

namespace engine {

// Views that move to a new value over `duration` on the engine's clock when they are rebuilt
// with it, instead of jumping.
struct ImplicitAnimation {
  Duration duration = std::chrono::milliseconds(200);
  Curve curve = Curves::linear;
  std::function<void()> onEnd{};
};

struct AnimatedOpacityOptions {
  Key key{};
  double opacity = 1;
  ImplicitAnimation animation{};
  ViewRef child{};
};
class AnimatedOpacity final : public StatefulView, public AnimatedOpacityOptions {
 public:
  explicit AnimatedOpacity(AnimatedOpacityOptions options) : AnimatedOpacityOptions(std::move(options)) {
    View::key = AnimatedOpacityOptions::key;
  }
  std::unique_ptr<StateBase> createState() const override;
};

// A Container whose size, padding, colour and decoration's colour and corner radius animate.
struct AnimatedContainerOptions {
  Key key{};
  std::optional<double> width{}, height{};
  EdgeInsets padding{};
  EdgeInsets margin{};
  std::optional<Color> color{};
  std::optional<BoxDecoration> decoration{};
  std::optional<Alignment> alignment{};
  ImplicitAnimation animation{};
  ViewRef child{};
};
class AnimatedContainer final : public StatefulView, public AnimatedContainerOptions {
 public:
  explicit AnimatedContainer(AnimatedContainerOptions options) : AnimatedContainerOptions(std::move(options)) {
    View::key = AnimatedContainerOptions::key;
  }
  std::unique_ptr<StateBase> createState() const override;
};

// The value between `a` and `b` at `t` (0 to 1).
double lerp(double a, double b, double t);
Color lerp(Color a, Color b, double t);

}  // namespace engine
