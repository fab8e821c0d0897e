#include "app/config/default_config.h"

#include <gtest/gtest.h>

#include "app/config/flavor_config.h"
#include "tests/app/config/test_edition.h"

namespace app {
namespace {

class DefaultConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::freshBrightfenConfig(); }
  void TearDown() override { FlavorConfig::resetForTesting(); }
};

TEST_F(DefaultConfigTest, ReviewModeIsATesterOrAGuest) {
  struct Case {
    bool testMode, guestMode, review;
  };
  for (const Case& c : {Case{true, false, true}, Case{false, true, true}, Case{true, true, true}, Case{false, false, false}}) {
    FlavorConfig::instance().testMode = c.testMode;
    FlavorConfig::instance().guestMode = c.guestMode;
    EXPECT_EQ(DefaultConfig::inReviewMode(), c.review) << c.testMode << c.guestMode;
  }
}

TEST_F(DefaultConfigTest, DrawerPutsTheEditionsEntriesAfterProfile) {
  NavDrawerItem own;
  own.title = "Own";
  const auto items = DefaultConfig::navItems({own});
  std::vector<std::string> titles;
  for (const auto& item : items) titles.push_back(item.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Home", "My Zone", "Purchases", "Select Class", "Profile", "Own", "Rate",
                                              "Share", "Logout"}));
  EXPECT_EQ(items[0].leadingAsset, "assets/images/drawer_home.png");
  EXPECT_EQ(items[2].leadingAsset, "assets/images/drawer_my_purchases.png");
  EXPECT_EQ(items[3].icon, "class_outlined");
  EXPECT_EQ(items[3].itemType, NavDrawerItemType::appCategory);
  EXPECT_EQ(items[1].goTo->screen, AppScreen::myZone);
  EXPECT_EQ(items[1].goTo->title, "My Zone");
  EXPECT_EQ(items[8].itemType, NavDrawerItemType::logout);
  EXPECT_EQ(items[8].itemTextColor, argb::black);
  EXPECT_FALSE(items[6].showInTestMode);
  for (const auto& item : items) EXPECT_FALSE(item.showInGuestMode) << item.title;
  // Home, Profile and Logout stay for testers.
  EXPECT_TRUE(items[0].showInTestMode && items[4].showInTestMode && items[8].showInTestMode);

  const auto standard = DefaultConfig::navItems({});
  EXPECT_EQ(standard.size(), 8u);
  EXPECT_EQ(standard.back().title, "Logout");
}

TEST_F(DefaultConfigTest, CourseTabOrderingDefaults) {
  const auto& o = DefaultConfig::courseTabOrdering();
  for (std::size_t i = 0; i < o.switches.size(); ++i) EXPECT_EQ(o.switches[i], i == 0 || i == 1 || i == 11) << i;
  for (std::size_t i = 0; i < o.positions.size(); ++i) EXPECT_EQ(o.positions[i], static_cast<int>(i));
  EXPECT_EQ(FlavorConfig::instance().courseTabOrdering, o);
}

}  // namespace
}  // namespace app
