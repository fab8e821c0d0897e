#pragma once

#include "app/config/edition_elements.h"
#include "app/helpers/screen_metrics.h"
#include "engine/core/future.h"
#include "engine/views/build_context.h"
#include "engine/views/theme.h"
#include "engine/widgets/scroll_controller.h"

// The screen operations that read the window through a view's context, over the plain
// computations of app/helpers/screen_metrics.h.
namespace app::UIHelper {

// The window's logical size from the media query above `context`.
ScreenSize screenSizeOf(engine::BuildContext& context);
ScreenType screenTypeOf(engine::BuildContext& context);
bool isTabletScreen(engine::BuildContext& context);

double getWidth(engine::BuildContext& context);
double getHeight(engine::BuildContext& context);
engine::Orientation getOrientation(engine::BuildContext& context);
// `units` percent of the screen height (the app's responsive unit).
double units(engine::BuildContext& context, double units);

double calculateLandscapeAspectRatioAccordingToDevice(engine::BuildContext& context);

struct ScrollToEndOptions {
  double forcedScrollOffset = 0;
  bool reverse = false;
};
// Animates over 500 ms (ease-in-out) to the start when `reverse`, else to the end plus
// `forcedScrollOffset`.
engine::Future<void> scrollToEnd(engine::ScrollController& controller, ScrollToEndOptions options = {});

// The load-more test of paged lists: the position has reached the end. Passing it (a bouncing
// overscroll) counts too, so a page is never missed because the offset skipped the exact end.
bool isLastItem(const engine::ScrollController& controller);

}  // namespace app::UIHelper
