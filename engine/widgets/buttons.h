/*
 * Describes tappable and adjustable controls as option structs plus thin view classes that turn
 * input into callbacks. Input does not alter the views: toggles, slides and menu picks report a
 * requested value, and the owner has to rebuild with it before the control holds it. Taps and long
 * presses arrive through the Interactive overrides, while Slider and DropdownButton have methods
 * of their own.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/views/text_style.h"
#include "engine/widgets/content.h"
#include "engine/widgets/gestures.h"

namespace engine {

// Unset fields leave that part of the look open. In comparisons an unset field differs from one
// set to any value.
struct ButtonStyle {
  std::optional<Color> backgroundColor{};
  std::optional<Color> foregroundColor{};
  std::optional<BorderRadius> borderRadius{};
  std::optional<BorderSide> side{};
  std::optional<EdgeInsets> padding{};
  std::optional<double> elevation{};
  std::optional<TextStyle> textStyle{};
  std::optional<Size> minimumSize{};
  bool operator==(const ButtonStyle&) const = default;
};

// A button without `onPressed` is disabled.
struct ButtonOptions {
  Key key{};
  std::function<void()> onPressed{};
  std::function<void()> onLongPress{};
  std::optional<ButtonStyle> style{};
  ViewRef child{};
};

// Options must supply onPressed and onLongPress. They are reached through this-> because the base
// class depends on the template parameter, so plain names would not be looked up there.
template <class Options>
class ButtonOf : public SingleChildOf<Options>, public Interactive {
 public:
  using SingleChildOf<Options>::SingleChildOf;
  // Looks at onPressed alone; a long-press handler by itself does not make the button count as
  // enabled.
  bool enabled() const { return static_cast<bool>(this->onPressed); }
  bool tap() const override { return invoke(this->onPressed); }
  bool longPress() const override { return invoke(this->onLongPress); }
};

class ElevatedButton final : public ButtonOf<ButtonOptions> { using ButtonOf::ButtonOf; };
class TextButton final : public ButtonOf<ButtonOptions> { using ButtonOf::ButtonOf; };
class OutlinedButton final : public ButtonOf<ButtonOptions> { using ButtonOf::ButtonOf; };

struct IconButtonOptions {
  Key key{};
  std::function<void()> onPressed{};
  std::function<void()> onLongPress{};
  std::optional<Color> color{};
  std::optional<double> iconSize{};
  std::string tooltip{};
  ViewRef child{};  // the icon
};
class IconButton final : public ButtonOf<IconButtonOptions> { using ButtonOf::ButtonOf; };

struct FloatingActionButtonOptions {
  Key key{};
  std::function<void()> onPressed{};
  std::function<void()> onLongPress{};
  std::optional<Color> backgroundColor{};
  std::string tooltip{};
  ViewRef child{};
};
class FloatingActionButton final : public ButtonOf<FloatingActionButtonOptions> { using ButtonOf::ButtonOf; };

struct ListTileOptions {
  Key key{};
  ViewRef leading{};
  ViewRef title{};
  ViewRef subtitle{};
  ViewRef trailing{};
  std::function<void()> onTap{};
  std::function<void()> onLongPress{};
  bool selected = false;
  bool dense = false;
};
class ListTile final : public PrimitiveOf<ListTileOptions>, public Interactive {
 public:
  using PrimitiveOf::PrimitiveOf;
  // Empty slots stay in the list as null refs, so positions are fixed: leading is 0 and trailing
  // is 3 even when there is no title.
  Views childSlots() const override { return {leading, title, subtitle, trailing}; }
  bool tap() const override { return invoke(onTap); }
  bool longPress() const override { return invoke(onLongPress); }
};

// Toggles: a tap asks for the other value; the owner decides (and rebuilds with it).
struct ToggleOptions {
  Key key{};
  bool value = false;
  std::function<void(bool)> onChanged{};  // none: disabled
  std::optional<Color> activeColor{};
};
class Checkbox final : public PrimitiveOf<ToggleOptions>, public Interactive {
 public:
  using PrimitiveOf::PrimitiveOf;
  // Asks for the opposite of the value in this view, so two taps before a rebuild ask for the same
  // thing: with value false, both send true.
  bool tap() const override { return invoke(onChanged, !value); }
};
class Switch final : public PrimitiveOf<ToggleOptions>, public Interactive {
 public:
  using PrimitiveOf::PrimitiveOf;
  bool tap() const override { return invoke(onChanged, !value); }
};

template <class T>
struct RadioOptions {
  Key key{};
  T value{};
  std::optional<T> groupValue{};
  std::function<void(T)> onChanged{};
  std::optional<Color> activeColor{};
};
template <class T>
class Radio final : public PrimitiveOf<RadioOptions<T>>, public Interactive {
 public:
  using PrimitiveOf<RadioOptions<T>>::PrimitiveOf;
  // With no group value nothing is selected, even if value equals a default-constructed T.
  bool selected() const { return this->groupValue && *this->groupValue == this->value; }
  // Sends this button's own value, also when it is already the selected one.
  bool tap() const override { return invoke(this->onChanged, this->value); }
};

struct SliderOptions {
  Key key{};
  double value = 0;
  double min = 0;
  double max = 1;
  // Number of equal steps between min and max: 4 divisions over 0 to 1 give the stops 0, 0.25,
  // 0.5, 0.75 and 1. When unset or not positive, values are clamped but not rounded.
  std::optional<int> divisions{};
  std::function<void(double)> onChangeStart{};
  std::function<void(double)> onChanged{};
  std::function<void(double)> onChangeEnd{};
};
// The backend (or the tester's `slide`) reports the user's new value through `slideTo`.
class Slider final : public PrimitiveOf<SliderOptions> {
 public:
  using PrimitiveOf::PrimitiveOf;
  // Const because the slider keeps its old value; the callbacks carry the new one.
  void slideTo(double next) const;
};

template <class T>
struct DropdownItem {
  T value{};
  ViewRef child{};
  // Affects picking only: a disabled item can still be the one shown.
  bool enabled = true;
};

template <class T>
struct DropdownOptions {
  Key key{};
  // Matched against the items by equality, so T needs an operator==.
  std::optional<T> value{};
  std::vector<DropdownItem<T>> items{};
  std::function<void(T)> onChanged{};  // none: disabled
  ViewRef hint{};
  bool isExpanded = false;
  // The line under the chosen item; off where a box around the button marks it instead.
  bool underline = true;
  // The opened menu's corners and colour (none: the platform's menu).
  std::optional<BorderRadius> menuBorderRadius{};
  std::optional<Color> dropdownColor{};
};

// Shows the chosen item (or the hint); `choose` is what picking from the open menu does.
template <class T>
class DropdownButton final : public PrimitiveOf<DropdownOptions<T>> {
 public:
  using PrimitiveOf<DropdownOptions<T>>::PrimitiveOf;
  // Yields one slot: the first item whose value matches, or the hint when no value is set or none
  // matches. With item values 1, 2, 2 and value 2, the second item's child is shown.
  Views childSlots() const override {
    for (const auto& item : this->items)
      if (this->value && item.value == *this->value) return {item.child};
    return {this->hint};
  }
  // The index counts all items, disabled ones included. The range test comes first so that a bad
  // index is not used to read items; both refusals return false without calling onChanged.
  bool choose(std::size_t index) const {
    if (index >= this->items.size() || !this->items[index].enabled) return false;
    return invoke(this->onChanged, this->items[index].value);
  }
};

}  // namespace engine
