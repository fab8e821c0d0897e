/*
 * Checks the parameters handed to the native player view, first as built by buildCreationParams
 * and then as they arrive in the PlatformView that KsPlayerView places. Key names, key order and
 * the text form of the values are all pinned, since the native side reads them by name.
 */
#include <gtest/gtest.h>

#include "app/native_player_bridge/ks_player_view.h"
#include "app/native_player_bridge/platform_player_builder.h"
#include "engine/testing/view_tester.h"
#include "engine/widgets/platform_views.h"

namespace app {
namespace {

using engine::EncodableMap;
using engine::EncodableValue;

// Returns the keys in the map's own iteration order. Each key must be a string, because the result
// of asString() is dereferenced unchecked.
std::vector<std::string> keysOf(const EncodableMap& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(*key.asString());
  return keys;
}

TEST(PlatformPlayerBuilder, BuildsTheSixKeysInOrder) {
  const EncodableMap params = PlatformPlayerBuilder::buildCreationParams(true, "https://brightfen.test/", "Algebra 1",
                                                                         "/home/s/videos/a.mp4", "9876543210");
  // The order is checked on its own, apart from the values compared below.
  EXPECT_EQ(keysOf(params), (std::vector<std::string>{"videoUrl", "isDownloaded", "title", "watermark", "delay", "referer"}));
  EXPECT_EQ(params, (EncodableMap{{"videoUrl", "/home/s/videos/a.mp4"},
                                  {"isDownloaded", "1"},
                                  {"title", "Algebra 1"},
                                  {"watermark", "9876543210"},
                                  {"delay", "2.5"},
                                  {"referer", "https://brightfen.test/"}}));
}

TEST(PlatformPlayerBuilder, AbsentValuesTravelAsTheViewExpects) {
  const EncodableMap params =
      PlatformPlayerBuilder::buildCreationParams(false, std::nullopt, std::nullopt, "https://v.test/a.m3u8", std::nullopt);
  // Absent values are treated in three ways: a missing watermark drops its key, a missing title
  // becomes an empty text, and a missing referer keeps its key with a null value.
  EXPECT_EQ(keysOf(params), (std::vector<std::string>{"videoUrl", "isDownloaded", "title", "delay", "referer"}));
  EXPECT_EQ(*params.find("isDownloaded"), EncodableValue("0"));
  EXPECT_EQ(*params.find("title"), EncodableValue(""));
  EXPECT_TRUE(params.find("referer")->isNull());
  // An empty watermark text is a text: the key is there.
  EXPECT_TRUE(PlatformPlayerBuilder::buildCreationParams(false, "", "", "u", "").contains("watermark"));
}

TEST(KsPlayerView, PlacesTheNativeViewWithTheConfigsParameters) {
  engine::ViewTester tester;
  tester.pumpView(KsPlayerView({.config = {.videoUrl = "https://v.test/a.m3u8", .title = "Intro", .delay = 9}}));
  // The cast is to a reference, so a view of another type throws std::bad_cast and ends the test
  // at this point.
  const auto& platformView = dynamic_cast<const engine::PlatformView&>(tester.element(engine::find::byType<engine::PlatformView>()).view());
  EXPECT_EQ(platformView.viewType, "KSPLayerView");
  const EncodableMap* params = platformView.creationParams.asMap();
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(*params->find("title"), EncodableValue("Intro"));
  EXPECT_EQ(*params->find("delay"), EncodableValue("2.5"));  // whatever the configuration holds
}

}  // namespace
}  // namespace app
