#include "app/helpers/bottom_sheet_helper.h"

#include "engine/widgets/layout.h"

using namespace engine;

namespace app {

namespace {
constexpr double sheetCornerRadius = 20;
}

Future<std::any> BottomSheetHelper::showCustomBottomSheet(BuildContext& context, bool isScrollControlled, RouteBuilder builder) {
  return Navigator::of(context).push(sheetRoute(isScrollControlled, std::move(builder)));
}

RouteRef BottomSheetHelper::sheetRoute(bool isScrollControlled, RouteBuilder builder) {
  return makeBottomSheetRoute(
      {.builder = [builder = std::move(builder)](BuildContext& context) -> ViewRef {
         return ClipRRect({.borderRadius = BorderRadius{.topLeft = sheetCornerRadius, .topRight = sheetCornerRadius}, .child = builder(context)});
       },
       .isScrollControlled = isScrollControlled,
       .backgroundColor = Colors::white});
}

}  // namespace app
