/*
 * Turns a window size into a screen type, scaled sizes, colours and margins, and sends the app's
 * system calls. The sizing functions keep no state: the caller passes the size and type, and tile
 * values come from the flavor configuration. The system calls share one messenger pointer, which
 * useSystemMessenger must set before invokeSystemMethod can reach the platform. Entering and
 * leaving full screen run the same sequence and differ in the orientations they allow.
 */
#include "app/helpers/screen_metrics.h"

#include <algorithm>

#include "app/config/flavor_config.h"
#include "app/helpers/logging.h"
#include "engine/codec/method_channel.h"

namespace app {

// A square window counts as portrait, which changes nothing as both sides are equal. 844 × 390
// gives 390, a phone; 800 × 600 gives 600, just over the limit, so a tablet.
ScreenType screenTypeFor(ScreenSize size) {
  const bool portrait = size.height >= size.width;
  const double shorterSide = portrait ? size.width : size.height;
  return shorterSide <= 599 ? ScreenType::phone : ScreenType::tablet;
}

namespace UIHelper {

namespace {

// Returns a reference to the pointer itself, so that the setter can assign through it. The
// messenger is not owned here and must outlive the calls made over it.
engine::BinaryMessenger*& systemMessenger() {
  static engine::BinaryMessenger* messenger = nullptr;
  return messenger;
}

// The system interface in full screen shows no bars, in and out of it.
engine::EncodableValue manualModeWithoutBars() {
  return engine::EncodableMap{{"mode", "SystemUiMode.manual"}, {"overlays", engine::EncodableList{}}};
}

// The three calls run strictly in turn, and one that fails skips those after it. The exception
// ends in the log, so callers awaiting full screen carry on. The empty orientation list goes out
// before the wanted one, clearing the earlier restriction first.
engine::Future<void> setSystemInterface(engine::EncodableList orientations) {
  // Each call is built in its own statement: g++ 12 cannot keep such temporaries across a wait.
  try {
    engine::Future<engine::EncodableValue> mode = invokeSystemMethod("SystemChrome.setEnabledSystemUIMode", manualModeWithoutBars());
    co_await std::move(mode);
    engine::Future<engine::EncodableValue> reset = invokeSystemMethod("SystemChrome.setPreferredOrientations", engine::EncodableList{});
    co_await std::move(reset);
    engine::Future<engine::EncodableValue> allowed =
        invokeSystemMethod("SystemChrome.setPreferredOrientations", std::move(orientations));
    co_await std::move(allowed);
  } catch (const std::exception& e) {
    dLog(std::string("system interface: ") + e.what());
  }
}

}  // namespace

void useSystemMessenger(engine::BinaryMessenger* messenger) { systemMessenger() = messenger; }

engine::Future<engine::EncodableValue> invokeSystemMethod(std::string method, engine::EncodableValue arguments) {
  engine::BinaryMessenger* messenger = systemMessenger();
  // A missing messenger is reported through the future, not thrown at the call, so callers handle
  // it in the same place as a failed platform call.
  if (!messenger) {
    return engine::Future<engine::EncodableValue>::failed(std::make_exception_ptr(
        engine::MissingPluginException("No implementation found for method " + method + " on channel brightfen/platform")));
  }
  return engine::MethodChannel("brightfen/platform", *messenger).invokeMethod(std::move(method), std::move(arguments));
}

engine::Future<void> enterFullScreen() {
  return setSystemInterface({"DeviceOrientation.landscapeLeft", "DeviceOrientation.landscapeRight"});
}

engine::Future<void> exitFullScreen() { return setSystemInterface({"DeviceOrientation.portraitUp"}); }

double heightUnits(ScreenSize size, double units) { return size.height * units / 100; }

double widthUnits(ScreenSize size, double units) { return size.width * units / 100; }

double calculateLandscapeAspectRatioAccordingToDevice(ScreenSize size, ScreenType type) {
  constexpr double wide = 16.0 / 9.0;
  if (type == ScreenType::phone) return wide;
  const double longSide = std::max(size.width, size.height);
  const double shortSide = std::min(size.width, size.height);
  // A window not laid out yet has no ratio; the video area keeps the common one meanwhile.
  if (shortSide <= 0) return wide;
  // Long over short makes the result independent of how the tablet is held. 1024 × 768 gives 1.33
  // and becomes 1.345; 1280 × 800 gives 1.6 and becomes 1.515; 1920 × 1080 gives 1.78 and is
  // returned as it is.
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

Argb getDoubtsBgColor() { return 0xFFFAFAFA; }

Insets getCardMargin(ScreenSize size, ScreenType type) {
  if (type == ScreenType::phone) return {.left = 10, .top = 15, .right = 10, .bottom = 0};
  // The side margins follow the height, not the width: a tablet window 800 high gets 800 * 2.5 /
  // 100 = 20 on both sides.
  const double side = heightUnits(size, 2.5);
  return {.left = side, .top = 15, .right = side, .bottom = 0};
}

}  // namespace UIHelper
}  // namespace app
