/*
 * Wraps the caller's content in a white modal route with rounded top corners and pushes it on the
 * navigator. The route is made in one place that the typed form in the header uses too, so both
 * kinds of sheet look and close alike.
 */
#include "app/helpers/bottom_sheet_helper.h"

#include "engine/nav/navigator.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {
constexpr double sheetCornerRadius = 20;
}

Future<std::any> BottomSheetHelper::showCustomBottomSheet(BuildContext& context, bool isScrollControlled, RouteBuilder builder,
                                                          SheetClosing closing) {
  return Navigator::of(context).push(sheetRoute(isScrollControlled, std::move(builder), closing));
}

RouteRef BottomSheetHelper::sheetRoute(bool isScrollControlled, RouteBuilder builder, SheetClosing closing) {
  // The route calls this builder after the function has returned, so the lambda owns the caller's
  // builder and the closing choice.
  return makeBottomSheetRoute(
      {.builder = [builder = std::move(builder), closing](BuildContext& context) -> ViewRef {
         ViewRef content = builder(context);
         // The button gets a row of its own above the content. The column is only as tall as it
         // needs to be, and Flexible lets the content shrink into the height left beside the
         // button.
         if (closing == SheetClosing::withCloseButton)
           content = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                             .mainAxisSize = MainAxisSize::min,
                             .children = {Align({.alignment = Alignments::centerRight,
                                                 .child = IconButton({.key = ValueKey<std::string>("sheet-close"),
                                                                      .onPressed = [&context] { Navigator::of(context).pop(); },
                                                                      .child = Icon(Icons::close)})}),
                                          Flexible({.child = std::move(content)})}});
         // Clips the content itself, since a child painting its own background would otherwise
         // cover the rounded corners.
         return ClipRRect({.borderRadius = BorderRadius{.topLeft = sheetCornerRadius, .topRight = sheetCornerRadius}, .child = std::move(content)});
       },
       .isScrollControlled = isScrollControlled,
       .backgroundColor = Colors::white});
}

}  // namespace app
