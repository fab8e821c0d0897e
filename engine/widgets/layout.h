/*
 * Declares the layout primitives as data: an options struct holds the settings, and a final class
 * built on a child-count template carries them. No measuring or painting happens here. Several
 * classes share one options struct, so their type is what tells them apart. Where a child can be
 * present yet hidden, the class overrides showsChild, and Visibility also chooses which children
 * fill its slots.
 */
#pragma once

#include <cstddef>
#include <optional>

#include "engine/widgets/decoration.h"
#include "engine/widgets/primitive_of.h"

namespace engine {

struct FlexOptions {
  Key key{};
  MainAxisAlignment mainAxisAlignment = MainAxisAlignment::start;
  CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
  MainAxisSize mainAxisSize = MainAxisSize::max;
  Views children{};
};
// Column and Row take the same options, none of which names an axis; the direction lies in the
// type alone.
class Column final : public MultiChildOf<FlexOptions> { using MultiChildOf::MultiChildOf; };
class Row final : public MultiChildOf<FlexOptions> { using MultiChildOf::MultiChildOf; };

struct FlexChildOptions {
  Key key{};
  int flex = 1;
  ViewRef child{};
};
// Takes a share of the free space in a Row or Column (tightly, or loosely for Flexible).
class Expanded final : public SingleChildOf<FlexChildOptions> { using SingleChildOf::SingleChildOf; };
class Flexible final : public SingleChildOf<FlexChildOptions> { using SingleChildOf::SingleChildOf; };

struct SpacerOptions {
  Key key{};
  int flex = 1;
};
class Spacer final : public PrimitiveOf<SpacerOptions> { using PrimitiveOf::PrimitiveOf; };

struct StackOptions {
  Key key{};
  Alignment alignment = Alignments::topLeft;
  bool clip = true;
  Views children{};
};
class Stack final : public MultiChildOf<StackOptions> { using MultiChildOf::MultiChildOf; };

struct PositionedOptions {
  Key key{};
  // Unset is distinct from 0: an edge at 0 is pinned to the side, while an unset one states no
  // wish.
  std::optional<double> left{}, top{}, right{}, bottom{}, width{}, height{};
  ViewRef child{};
};
class Positioned final : public SingleChildOf<PositionedOptions> {
 public:
  using SingleChildOf::SingleChildOf;
  // Pins all four edges at 0 and leaves width and height unset, so the edges alone describe the
  // size.
  static Positioned fill(ViewRef child) { return Positioned({.left = 0, .top = 0, .right = 0, .bottom = 0, .child = std::move(child)}); }
};

// Shows only the child at `index`; the others keep their state.
struct IndexedStackOptions {
  Key key{};
  std::size_t index = 0;
  Views children{};
};
class IndexedStack final : public MultiChildOf<IndexedStackOptions> {
 public:
  using MultiChildOf::MultiChildOf;
  // Switching the index changes only this answer, not the list of children. An index at or past
  // the end matches no child, so none is shown.
  bool showsChild(std::size_t i) const override { return i == index; }
};

struct PaddingOptions {
  Key key{};
  EdgeInsets padding{};
  ViewRef child{};
};
class Padding final : public SingleChildOf<PaddingOptions> { using SingleChildOf::SingleChildOf; };

struct SizedBoxOptions {
  Key key{};
  std::optional<double> width{}, height{};
  ViewRef child{};
};
class SizedBox final : public SingleChildOf<SizedBoxOptions> {
 public:
  using SingleChildOf::SingleChildOf;
  static SizedBox shrink() { return SizedBox({.width = 0, .height = 0}); }
  // Asks for 1e9 each way, a very large but finite number, so arithmetic on it does not produce
  // the infinities or NaNs that an infinite size could.
  static SizedBox expand(ViewRef child = nullptr) {
    return SizedBox({.width = 1e9, .height = 1e9, .child = std::move(child)});
  }
};

struct AlignOptions {
  Key key{};
  Alignment alignment = Alignments::center;
  ViewRef child{};
};
class Align final : public SingleChildOf<AlignOptions> { using SingleChildOf::SingleChildOf; };
class Center final : public SingleChildOf<AlignOptions> {
 public:
  using SingleChildOf::SingleChildOf;
  // Lets a child be passed directly, with the alignment left at its centre default. The inherited
  // constructors still accept full AlignOptions.
  explicit Center(ViewRef child) : SingleChildOf(AlignOptions{.child = std::move(child)}) {}
};

// Callers fill these structs with designated initializers, which C++ requires in declaration
// order. Moving a field, say `color` above `padding`, would stop such callers from compiling.
struct ContainerOptions {
  Key key{};
  std::optional<double> width{}, height{};
  EdgeInsets padding{};
  EdgeInsets margin{};
  std::optional<Color> color{};
  std::optional<BoxDecoration> decoration{};
  // Optional here, unlike in Align, so a container can tell no alignment from a centred one.
  std::optional<Alignment> alignment{};
  ViewRef child{};
};
class Container final : public SingleChildOf<ContainerOptions> { using SingleChildOf::SingleChildOf; };

struct WrapOptions {
  Key key{};
  Axis direction = Axis::horizontal;
  double spacing = 0;
  double runSpacing = 0;
  Views children{};
};
class Wrap final : public MultiChildOf<WrapOptions> { using MultiChildOf::MultiChildOf; };

struct AspectRatioOptions {
  Key key{};
  double aspectRatio = 1;  // width / height
  ViewRef child{};
};
class AspectRatio final : public SingleChildOf<AspectRatioOptions> { using SingleChildOf::SingleChildOf; };

struct SafeAreaOptions {
  Key key{};
  bool top = true, bottom = true, left = true, right = true;
  ViewRef child{};
};
class SafeArea final : public SingleChildOf<SafeAreaOptions> { using SingleChildOf::SingleChildOf; };

// Hidden children are not on screen; with maintainState they keep their state meanwhile.
struct VisibilityOptions {
  Key key{};
  bool visible = true;
  bool maintainState = false;
  ViewRef replacement{};
  ViewRef child{};
};
class Visibility final : public PrimitiveOf<VisibilityOptions> {
 public:
  using PrimitiveOf::PrimitiveOf;
  // The child is always slot 0 and the replacement slot 1, with null holding an unused place, so
  // neither changes position when visibility flips. Visible gives {child, null}, hidden gives
  // {null, replacement}, and hidden with maintainState gives {child, replacement}.
  Views childSlots() const override {
    if (visible || maintainState) return {child, visible ? nullptr : replacement};
    return {nullptr, replacement};
  }
  // Needed because a maintained child still fills slot 0 while hidden: slot 0 shows when visible,
  // slot 1 when not, never both.
  bool showsChild(std::size_t i) const override { return i == 0 ? visible : !visible; }
};

struct OffstageOptions {
  Key key{};
  bool offstage = true;
  ViewRef child{};
};
class Offstage final : public SingleChildOf<OffstageOptions> {
 public:
  using SingleChildOf::SingleChildOf;
  // Only the shown state depends on `offstage`; the child itself is not dropped here. The index is
  // ignored because there is a single child.
  bool showsChild(std::size_t) const override { return !offstage; }
};

struct OpacityOptions {
  Key key{};
  double opacity = 1;
  ViewRef child{};
};
class Opacity final : public SingleChildOf<OpacityOptions> { using SingleChildOf::SingleChildOf; };

struct ClipRRectOptions {
  Key key{};
  // InteractiveViewer leaves this at its default, as it uses the clip to keep an enlarged child
  // inside the box.
  BorderRadius borderRadius{};
  ViewRef child{};
};
class ClipRRect final : public SingleChildOf<ClipRRectOptions> { using SingleChildOf::SingleChildOf; };

// Taps do not reach the child (ignoring: they pass through; absorbing: they stop here).
struct PointerBlockOptions {
  Key key{};
  bool enabled = true;
  ViewRef child{};
};
class IgnorePointer final : public SingleChildOf<PointerBlockOptions> { using SingleChildOf::SingleChildOf; };
class AbsorbPointer final : public SingleChildOf<PointerBlockOptions> { using SingleChildOf::SingleChildOf; };

struct FittedBoxOptions {
  Key key{};
  BoxFit fit = BoxFit::contain;
  ViewRef child{};
};
class FittedBox final : public SingleChildOf<FittedBoxOptions> { using SingleChildOf::SingleChildOf; };

}  // namespace engine
