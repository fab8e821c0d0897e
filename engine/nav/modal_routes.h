#pragma once

#include <any>
#include <optional>

#include "engine/nav/navigator.h"
#include "engine/nav/route.h"
#include "engine/widgets/gestures.h"
#include "engine/widgets/primitive_of.h"

namespace engine {

// A route over the current page with a barrier: a dialog. It does not hide the page under it.
class DialogRoute : public ModalRoute {
 public:
  struct Options {
    RouteBuilder builder{};
    bool barrierDismissible = true;
    Color barrierColor = 0x8A000000;
    PageTransition transition = PageTransition::fade(std::chrono::milliseconds(150), Curves::linear);
    RouteSettings settings{};
  };
  explicit DialogRoute(Options options);

  bool opaque() const override { return false; }
  PageTransition transition() const override { return transition_; }
  std::optional<Color> barrierColor() const override { return barrierColor_; }
  bool barrierDismissible() const override { return dismissible_; }

 private:
  PageTransition transition_;
  Color barrierColor_;
  bool dismissible_;
};

// A sheet that rises from the bottom over the page; popping it gives its value.
class ModalBottomSheetRoute final : public DialogRoute {
 public:
  struct Options {
    RouteBuilder builder{};
    bool isDismissible = true;
    bool enableDrag = true;
    // Takes the full height (and rises with the keyboard) instead of at most half.
    bool isScrollControlled = false;
    Color barrierColor = 0x8A000000;
    std::optional<Color> backgroundColor{};
    RouteSettings settings{};
  };
  explicit ModalBottomSheetRoute(Options options);
  bool enableDrag() const { return enableDrag_; }
  bool isScrollControlled() const { return scrollControlled_; }

 private:
  bool enableDrag_;
  bool scrollControlled_;
};

// What the sheet's page is wrapped in for the backend.
struct BottomSheetFrameOptions {
  Key key{};
  bool isScrollControlled = false;
  bool enableDrag = true;
  std::optional<Color> backgroundColor{};
  std::function<void()> onDragDown{};  // closes the sheet
  ViewRef child{};
};
class BottomSheetFrame final : public SingleChildOf<BottomSheetFrameOptions>, public Interactive {
 public:
  using SingleChildOf::SingleChildOf;
  bool dragStart(const DragDetails&) const override { return enableDrag && onDragDown; }
  // Dragged down, it closes.
  void dragEnd(const DragDetails& end) const override;
};

struct ShowDialogOptions {
  RouteBuilder builder{};
  bool barrierDismissible = true;
  Color barrierColor = 0x8A000000;
  bool useRootNavigator = true;
  RouteSettings settings{};
};

// Pushes a dialog; completes with what it is popped with (empty when dismissed).
Future<std::any> showDialog(BuildContext& context, ShowDialogOptions options);
template <class T>
Future<std::optional<T>> showDialog(BuildContext& context, ShowDialogOptions options) {
  auto& navigator = Navigator::of(context, options.useRootNavigator);
  return navigator.push<T>(std::make_shared<DialogRoute>(DialogRoute::Options{.builder = std::move(options.builder),
                                                                              .barrierDismissible = options.barrierDismissible,
                                                                              .barrierColor = options.barrierColor,
                                                                              .settings = std::move(options.settings)}));
}

struct ShowBottomSheetOptions {
  RouteBuilder builder{};
  bool isDismissible = true;
  bool enableDrag = true;
  bool isScrollControlled = false;
  bool useRootNavigator = false;
  Color barrierColor = 0x8A000000;
  std::optional<Color> backgroundColor{};
};

RouteRef makeBottomSheetRoute(ShowBottomSheetOptions options);
Future<std::any> showModalBottomSheet(BuildContext& context, ShowBottomSheetOptions options);
template <class T>
Future<std::optional<T>> showModalBottomSheet(BuildContext& context, ShowBottomSheetOptions options) {
  auto& navigator = Navigator::of(context, options.useRootNavigator);
  return navigator.push<T>(makeBottomSheetRoute(std::move(options)));
}

}  // namespace engine
