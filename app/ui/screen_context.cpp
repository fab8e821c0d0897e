/*
 * Reads the window's size and orientation from a context's media query and hands the size to the
 * plain screen-metrics functions, which hold the rules for types, units and ratios. The two scroll
 * helpers work on a controller's position instead and need no context.
 */
#include "app/ui/screen_context.h"

namespace app::UIHelper {

ScreenSize screenSizeOf(engine::BuildContext& context) {
  const auto& size = engine::MediaQuery::of(context).size;
  return {size.width, size.height};
}

ScreenType screenTypeOf(engine::BuildContext& context) { return screenTypeFor(screenSizeOf(context)); }

bool isTabletScreen(engine::BuildContext& context) { return screenTypeOf(context) == ScreenType::tablet; }

double getWidth(engine::BuildContext& context) { return engine::MediaQuery::of(context).size.width; }

double getHeight(engine::BuildContext& context) { return engine::MediaQuery::of(context).size.height; }

engine::Orientation getOrientation(engine::BuildContext& context) { return engine::MediaQuery::of(context).orientation(); }

double units(engine::BuildContext& context, double count) { return heightUnits(screenSizeOf(context), count); }

double calculateLandscapeAspectRatioAccordingToDevice(engine::BuildContext& context) {
  // Read once, so that the screen type and the ratio are worked out from the same size.
  const ScreenSize size = screenSizeOf(context);
  return calculateLandscapeAspectRatioAccordingToDevice(size, screenTypeFor(size));
}

engine::Future<void> scrollToEnd(engine::ScrollController& controller, ScrollToEndOptions options) {
  const auto& position = controller.position();
  // With a maximum extent of 900 and a forced offset of 50 the target is 950. In reverse the
  // offset is ignored and the target is the minimum extent.
  const double target = options.reverse ? position.minScrollExtent : position.maxScrollExtent + options.forcedScrollOffset;
  return controller.animateTo(target, std::chrono::milliseconds(500), engine::Curves::easeInOut);
}

bool isLastItem(const engine::ScrollController& controller) {
  const auto& position = controller.position();
  // The position is kept within its extents, so the end is exactly the maximum.
  return position.pixels == position.maxScrollExtent;
}

}  // namespace app::UIHelper
