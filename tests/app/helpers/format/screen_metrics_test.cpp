/*
 * Pins how the app sizes its layout from the screen: phone or tablet, the video aspect ratio, and
 * the sizes, spans, margins, colours and icons of tiles. The first two groups depend on their
 * arguments alone. The tile tests also read the shared FlavorConfig, which their fixture fills
 * with different phone and tablet values, so that a mixed-up pair shows in the result.
 */
#include "app/helpers/screen_metrics.h"

#include <gtest/gtest.h>

#include "app/config/flavor_config.h"
#include "app/helpers/tile_icons.h"

namespace app {
namespace {

TEST(ScreenType, ShorterSideOf599IsAPhone) {
  // The shorter side decides, so turning the device changes nothing: 1000 by 599 is a phone just
  // as 599 by 1000 is. The limit lies between 599 and 600.
  const std::pair<ScreenSize, ScreenType> cases[] = {
      {{599, 1000}, ScreenType::phone},  {{600, 1000}, ScreenType::tablet}, {{1000, 599}, ScreenType::phone},
      {{1000, 600}, ScreenType::tablet}, {{599, 599}, ScreenType::phone},   {{1600, 2560}, ScreenType::tablet},
  };
  for (const auto& [size, type] : cases) EXPECT_EQ(screenTypeFor(size), type) << size.width << "x" << size.height;
}

TEST(VideoAspectRatio, ByDeviceAndScreen) {
  using UIHelper::calculateLandscapeAspectRatioAccordingToDevice;
  // The ratio is the longer side over the shorter, 2560 / 1600 = 1.6 whichever way the device is
  // held. On a tablet 1.6 comes down to 1.515 and 1.3 goes up to 1.345. A phone gets 16:9 whatever
  // its screen, and so does an empty tablet size, where the division would have no meaning.
  const std::tuple<ScreenSize, ScreenType, double> cases[] = {
      {{1600, 2560}, ScreenType::tablet, 1.515},  // portrait, r = 1.6
      {{2560, 1600}, ScreenType::tablet, 1.515},  // the same in landscape
      {{1000, 1400}, ScreenType::tablet, 1.4},    // exactly 1.4 stays
      {{1000, 1300}, ScreenType::tablet, 1.345},
      {{1000, 1770}, ScreenType::tablet, 1.77},  // 1.77 and above stay
      {{1000, 2000}, ScreenType::tablet, 2.0},
      {{390, 844}, ScreenType::phone, 1.7777777777777777},
      {{1000, 1000}, ScreenType::phone, 1.7777777777777777},
      {{0, 0}, ScreenType::tablet, 16.0 / 9.0},
  };
  for (const auto& [size, type, ratio] : cases)
    EXPECT_DOUBLE_EQ(calculateLandscapeAspectRatioAccordingToDevice(size, type), ratio) << size.width << "x" << size.height;
}

class TileMetricsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FlavorConfig::resetForTesting();
    FlavorConfig config;
    config.customTileIcons = {{TileType::blog, "assets/images/own_blog.png"}};
    // In these pairs the first value is for phones and the second for tablets.
    config.tileWidth = {20, 23};
    config.tileHeight = {12, 15};
    config.tileSpan = {1, 2};
    config.tileSpanReview = {3, 4};
    FlavorConfig::create(std::move(config));
  }
  // The configuration is shared by the whole process, so it is dropped here to keep these values
  // out of later tests.
  void TearDown() override { FlavorConfig::resetForTesting(); }
};

TEST_F(TileMetricsTest, SizesAreUnitsOfTheScreenHeight) {
  // A unit is a hundredth of the screen height, for widths too: 800 / 100 * 20 = 160 on the phone
  // and 1000 / 100 * 23 = 230 on the tablet.
  EXPECT_DOUBLE_EQ(UIHelper::getTileWidth({400, 800}, ScreenType::phone), 160);
  EXPECT_DOUBLE_EQ(UIHelper::getTileHeight({400, 800}, ScreenType::phone), 96);
  EXPECT_DOUBLE_EQ(UIHelper::getTileWidth({1600, 1000}, ScreenType::tablet), 230);
  EXPECT_DOUBLE_EQ(UIHelper::getTileHeight({1600, 1000}, ScreenType::tablet), 150);
  // This one measures by the width instead: 400 / 100 * 50 = 200. By the height it would be 400.
  EXPECT_DOUBLE_EQ(UIHelper::widthUnits({400, 800}, 50), 200);
}

TEST_F(TileMetricsTest, SpansSwitchInReviewMode) {
  EXPECT_EQ(UIHelper::getTileSpan(ScreenType::phone, false), 1);
  EXPECT_EQ(UIHelper::getTileSpan(ScreenType::tablet, false), 2);
  // The second argument turns review mode on, which reads tileSpanReview instead of tileSpan.
  EXPECT_EQ(UIHelper::getTileSpan(ScreenType::phone, true), 3);
  EXPECT_EQ(UIHelper::getTileSpan(ScreenType::tablet, true), 4);
}

TEST_F(TileMetricsTest, RowColoursAndCardMargins) {
  EXPECT_EQ(UIHelper::listBgColor(0), 0xFFFFFFFFu);
  EXPECT_EQ(UIHelper::listBgColor(3), 0x59EEEEEEu);
  EXPECT_EQ(UIHelper::getCardMargin({400, 800}, ScreenType::phone), (Insets{10, 15, 10, 0}));
  EXPECT_EQ(UIHelper::getCardMargin({1600, 1000}, ScreenType::tablet), (Insets{25, 15, 25, 0}));
}

TEST_F(TileMetricsTest, TileIcons) {
  // An icon set in the configuration wins over the built-in one. The types below have no entry
  // there and show the built-in choice, which several types may share, as newBlog and pc3Filter
  // do.
  EXPECT_EQ(UIHelper::getTileIcon(TileType::blog).path, "assets/images/own_blog.png");
  EXPECT_EQ(UIHelper::getTileIcon(TileType::newBlog), AssetHelper::courses());
  EXPECT_EQ(UIHelper::getTileIcon(TileType::notes2), AssetHelper::docs());
  EXPECT_EQ(UIHelper::getTileIcon(TileType::folderFilter3WithFolderId), AssetHelper::folderFilterThree());
  EXPECT_EQ(UIHelper::getTileIcon(TileType::timeTablePdf), AssetHelper::timetable());
  EXPECT_EQ(UIHelper::getTileIcon(TileType::pc3Filter), AssetHelper::courses());
}

}  // namespace
}  // namespace app
