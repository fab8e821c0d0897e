/*
 * Builds dialogs and bottom sheets as routes over the current page and pushes them. The show
 * functions find a navigator from the context, put the caller's options into a route and return
 * the future that completes with the popped result. A sheet is a dialog route whose builder places
 * the caller's page inside a BottomSheetFrame; a downward drag on the frame goes through the
 * navigator's maybePop, so pre-pop hooks can still refuse it.
 */
#include "engine/nav/modal_routes.h"

namespace engine {

DialogRoute::DialogRoute(Options options)
    : ModalRoute(std::move(options.builder)),
      transition_(options.transition),
      barrierColor_(options.barrierColor),
      dismissible_(options.barrierDismissible) {
  settings = std::move(options.settings);
}

// The base gets a wrapping builder and not the caller's own, so buildPage() yields the framed
// sheet. Only builder and settings are moved out of options, which leaves the two flags readable
// for the members set after the base.
ModalBottomSheetRoute::ModalBottomSheetRoute(Options options)
    : DialogRoute({.builder =
                       [builder = std::move(options.builder), drag = options.enableDrag, full = options.isScrollControlled,
                        background = options.backgroundColor](BuildContext& context) -> ViewRef {
                     Route* route = ModalRoute::of(context);
                     return BottomSheetFrame({.isScrollControlled = full,
                                              .enableDrag = drag,
                                              .backgroundColor = background,
                                              .onDragDown = [route] {
                                                // A sheet with another route on top of it, or
                                                // already on its way out, ignores the drag.
                                                if (route && route->isCurrent()) route->navigator()->maybePop().ignore();
                                              },
                                              .child = builder(context)});
                   },
                   .barrierDismissible = options.isDismissible,
                   .barrierColor = options.barrierColor,
                   .transition = PageTransition::slideUp(std::chrono::milliseconds(250), Curves::decelerate),
                   .settings = std::move(options.settings)}),
      enableDrag_(options.enableDrag),
      scrollControlled_(options.isScrollControlled) {}

void BottomSheetFrame::dragEnd(const DragDetails& end) const {
  // Only the net movement counts, with no minimum: 40 down and then 60 up totals -20 and leaves
  // the sheet open, while a total of 1 closes it.
  if (end.totalDelta.dy > 0 && onDragDown) onDragDown();
}

Future<std::any> showDialog(BuildContext& context, ShowDialogOptions options) {
  // Throws std::logic_error when no navigator is found. No transition is passed below, so
  // DialogRoute's default 150 ms fade applies.
  auto& navigator = Navigator::of(context, options.useRootNavigator);
  return navigator.push(std::make_shared<DialogRoute>(DialogRoute::Options{.builder = std::move(options.builder),
                                                                           .barrierDismissible = options.barrierDismissible,
                                                                           .barrierColor = options.barrierColor,
                                                                           .settings = std::move(options.settings)}));
}

RouteRef makeBottomSheetRoute(ShowBottomSheetOptions options) {
  return std::make_shared<ModalBottomSheetRoute>(ModalBottomSheetRoute::Options{.builder = std::move(options.builder),
                                                                                .isDismissible = options.isDismissible,
                                                                                .enableDrag = options.enableDrag,
                                                                                .isScrollControlled = options.isScrollControlled,
                                                                                .barrierColor = options.barrierColor,
                                                                                .backgroundColor = options.backgroundColor});
}

Future<std::any> showModalBottomSheet(BuildContext& context, ShowBottomSheetOptions options) {
  auto& navigator = Navigator::of(context, options.useRootNavigator);
  return navigator.push(makeBottomSheetRoute(std::move(options)));
}

}  // namespace engine
