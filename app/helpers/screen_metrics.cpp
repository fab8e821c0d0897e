#include "app/helpers/screen_metrics.h"

#include <algorithm>

#include "app/config/flavor_config.h"

namespace app {

ScreenType screenTypeFor(ScreenSize size) {
  const bool portrait = size.height >= size.width;
  const double shorterSide = portrait ? size.width : size.height;
  return shorterSide <= 599 ? ScreenType::phone : ScreenType::tablet;
}

namespace UIHelper {

double heightUnits(ScreenSize size, double units) { return size.height * units / 100; }

double widthUnits(ScreenSize size, double units) { return size.width * units / 100; }

double calculateLandscapeAspectRatioAccordingToDevice(ScreenSize size, ScreenType type) {
  constexpr double wide = 16.0 / 9.0;
  if (type == ScreenType::phone) return wide;
  const double longSide = std::max(size.width, size.height);
  const double shortSide = std::min(size.width, size.height);
  // A window not laid out yet has no ratio; the video area keeps the common one meanwhile.
  if (shortSide <= 0) return wide;
  const double ratio = longSide / shortSide;
  if (ratio < 1.4) return 1.345;
  if (ratio > 1.4 && ratio < 1.77) return 1.515;
  return ratio;
}

double getTileWidth(ScreenSize size, ScreenType type) {
  return heightUnits(size, FlavorConfig::instance().tileWidth.forType(type));
}

double getTileHeight(ScreenSize size, ScreenType type) {
  return heightUnits(size, FlavorConfig::instance().tileHeight.forType(type));
}

double getTileSpan(ScreenType type, bool inReviewMode) {
  const auto& config = FlavorConfig::instance();
  return (inReviewMode ? config.tileSpanReview : config.tileSpan).forType(type);
}

Argb listBgColor(int row) { return row % 2 != 0 ? 0x59EEEEEE : argb::white; }

Insets getCardMargin(ScreenSize size, ScreenType type) {
  if (type == ScreenType::phone) return {.left = 10, .top = 15, .right = 10, .bottom = 0};
  const double side = heightUnits(size, 2.5);
  return {.left = side, .top = 15, .right = side, .bottom = 0};
}

}  // namespace UIHelper
}  // namespace app
