#pragma once

#include "engine/widgets/decoration.h"
#include "engine/widgets/primitive_of.h"

namespace engine {

// Paints the child moved, scaled and turned about `alignment` (its centre by default). The
// layout is the child's own: only where it shows changes.
struct TransformOptions {
  Key key{};
  Offset translation{};
  double scale = 1;
  double rotation = 0;  // radians, clockwise
  Alignment alignment = Alignments::center;
  ViewRef child{};
};
class Transform final : public SingleChildOf<TransformOptions> {
 public:
  using SingleChildOf::SingleChildOf;
  static Transform translate(Offset by, ViewRef child) { return Transform({.translation = by, .child = std::move(child)}); }
  static Transform scaled(double by, ViewRef child) { return Transform({.scale = by, .child = std::move(child)}); }
  static Transform rotate(double radians, ViewRef child) { return Transform({.rotation = radians, .child = std::move(child)}); }
};

}  // namespace engine
