/*
 * Checks how TileStyle::combine fills in a style. Given null it returns working defaults, while
 * given a style it completes only the missing text style and keeps the caller's shadows and flags
 * as they are.
 */
#include "app/models/tiles/tile_style.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(TileStyleTest, CombineCompletesTextAndShadowsOnly) {
  const TileStyle byDefault = TileStyle::combine(nullptr);
  EXPECT_EQ(byDefault.textStyle, (TextStyleValue{.color = argb::white, .fontSize = 15, .fontWeight = std::nullopt}));
  ASSERT_TRUE(byDefault.boxShadows);
  ASSERT_EQ(byDefault.boxShadows->size(), 1u);
  EXPECT_EQ(byDefault.boxShadows->front(),
            (BoxShadowValue{.color = argb::white, .offsetX = 0, .offsetY = 1, .blurRadius = 10, .spreadRadius = 0}));
  EXPECT_EQ(byDefault.showArrow, false);
  EXPECT_EQ(byDefault.showIcon, false);
  EXPECT_EQ(byDefault.showBackgroundImage, true);
  EXPECT_EQ(byDefault.hideBorder, true);

  TileStyle own;
  own.showArrow = true;
  own.boxShadows = std::vector<BoxShadowValue>{};
  const TileStyle combined = TileStyle::combine(&own);
  EXPECT_EQ(combined.textStyle, byDefault.textStyle);
  EXPECT_EQ(combined.boxShadows, std::vector<BoxShadowValue>{});  // an explicit empty list stays
  EXPECT_EQ(combined.showArrow, true);
  // With a null style these three flags came back as false, true and true; once a style is passed,
  // its unset flags stay unset.
  EXPECT_EQ(combined.showIcon, std::nullopt);
  EXPECT_EQ(combined.showBackgroundImage, std::nullopt);
  EXPECT_EQ(combined.hideBorder, std::nullopt);
}

}  // namespace
}  // namespace app
