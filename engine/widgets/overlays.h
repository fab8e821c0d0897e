#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/widgets/buttons.h"
#include "engine/widgets/content.h"
#include "engine/widgets/primitive_of.h"

namespace engine {

struct DialogOptions {
  Key key{};
  std::optional<Color> backgroundColor{};
  std::optional<BorderRadius> borderRadius{};
  EdgeInsets insetPadding = EdgeInsets::symmetric(40, 24);
  ViewRef child{};
};
// The card of a dialog.
class Dialog final : public SingleChildOf<DialogOptions> { using SingleChildOf::SingleChildOf; };

struct AlertDialogOptions {
  Key key{};
  ViewRef title{};
  ViewRef content{};
  Views actions{};
  std::optional<Color> backgroundColor{};
};
class AlertDialog final : public PrimitiveOf<AlertDialogOptions> {
 public:
  using PrimitiveOf::PrimitiveOf;
  Views childSlots() const override {
    Views out{title, content};
    out.insert(out.end(), actions.begin(), actions.end());
    return out;
  }
};

// A dimmed layer under a modal route; a tap on it dismisses the route when allowed.
struct ModalBarrierOptions {
  Key key{};
  Color color = 0x8A000000;
  bool dismissible = true;
  std::function<void()> onDismiss{};
};
class ModalBarrier final : public PrimitiveOf<ModalBarrierOptions> {
 public:
  using PrimitiveOf::PrimitiveOf;
  // What a tap on the barrier does; false when it is not dismissible.
  bool tapBarrier() const {
    if (!dismissible || !onDismiss) return false;
    onDismiss();
    return true;
  }
};

struct SnackBarAction {
  std::string label{};
  std::function<void()> onPressed{};
};

struct SnackBarOptions {
  Key key{};
  Duration duration = std::chrono::milliseconds(4000);
  std::optional<Color> backgroundColor{};
  std::optional<SnackBarAction> action{};
  bool floating = false;
  ViewRef content{};
};
// A short message at the bottom of the window.
class SnackBar final : public PrimitiveOf<SnackBarOptions> {
 public:
  static constexpr Color defaultBackground = 0xFF323232;
  using PrimitiveOf::PrimitiveOf;
  Views childSlots() const override {
    if (!action) return {content, nullptr};
    return {content, TextButton({.onPressed = action->onPressed, .child = Text(action->label)})};
  }
};

}  // namespace engine
