// Every way into a screen (home tiles, remote tiles, banners, notifications, drawer entries, the
// bar's pages) opens the real screen wherever it exists; what still opens a stand-in (a screen,
// or a bar page, that is only the empty view) is listed here, and the list holds only screens
// still to come.
#include <gtest/gtest.h>

#include <set>

#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/helpers/notification_helper.h"
#include "app/models/notifications/push_notification.h"
#include "app/screens/dashboard/sliders/slider_card.h"
#include "app/screens/home/bottom_nav_rules.h"
#include "app/screens/home/screen_router/screen_router.h"
#include "app/ui/state_views.h"
#include "tests/app/config/test_edition.h"

namespace app {
namespace {

// The stand-in's description, or nothing for a real screen.
std::optional<std::string> standIn(const engine::ViewRef& screen, const std::string& way) {
  if (!screen) return std::nullopt;  // opens nothing
  if (const auto* empty = dynamic_cast<const NoData*>(screen.get())) return way + ": the empty view \"" + empty->message.value_or("") + "\"";
  return std::nullopt;
}

TEST(PlaceholderWalk, OnlyScreensStillToComeOpenAStandIn) {
  testing::freshBrightfenConfig();
  std::set<std::string> found;
  std::string way;
  auto note = [&found, &way](const engine::ViewRef& screen) {
    if (auto name = standIn(screen, way)) found.insert(*name);
  };
  way = "home tile";
  for (const auto& entry : DefaultConfig::defaultHomeTiles(SecondaryHomeConfig{})) note(entry.tile.screen);
  way = "remote tile";
  for (int i = 0; i < tileTypeCount; ++i) {
    TileModel tile;
    tile.title = "Tile";
    tile.type = static_cast<TileType>(i);
    tile.remote = true;
    tile.link = "https://brightfen.test";
    note(DefaultConfig::getScreenByTileTypeForRemoteAppSettings(tile));
  }
  way = "banner";
  for (int flag = 0; flag <= 30; ++flag)
    note(SliderCard::handleBannerNavigation(SliderData::fromJson(models::Json{{"id", "b"}, {"ImageLink", ""},
                                                                              {"TypeFlag", std::to_string(flag)}, {"Item_id", "101"},
                                                                              {"title", "T"}, {"url", "https://youtu.be/x"}})));
  way = "notification";
  for (int code = 0; code <= 30; ++code)
    note(NotificationHelper::screenFor(models::PushNotification::fromMap(models::Json{{"itemtype", std::to_string(code)},
                                                                                      {"itemId", "101"},
                                                                                      {"url", "https://youtu.be/x"},
                                                                                      {"notification_title", "T"},
                                                                                      {"roomId", "r1"},
                                                                                      {"courseId", "c1"}}),
                                       true));
  way = "drawer";
  for (const auto& item : FlavorConfig::instance().navDrawerItems)
    if (item.goTo) note(screenFor(*item.goTo));
  for (bool review : {false, true}) {
    way = review ? "bar in review mode" : "bar";
    for (const auto& item : bottomNavItemsFor(FlavorConfig::instance(), review)) {
      note(shellPageFor(item.page));
      note(screenFor(item.page));
    }
  }
  // Every screen the bar and the drawer can name, as a page and as a shell page.
  way = "screen router";
  for (AppScreen screen : {AppScreen::dashboard, AppScreen::myCourses, AppScreen::videoTimetable, AppScreen::downloads,
                           AppScreen::chatScreen, AppScreen::myZone, AppScreen::myPurchases, AppScreen::appCategories,
                           AppScreen::setting, AppScreen::feed, AppScreen::referAndEarn}) {
    note(screenFor({.screen = screen}));
    note(shellPageFor({.screen = screen}));
  }

  // Each of these would belong to a feature not built yet; a feature that lands takes its screens
  // off the list.
  const std::set<std::string> toCome{};
  std::vector<std::string> unexpected;
  for (const auto& name : found)
    if (!toCome.contains(name)) unexpected.push_back(name);
  std::string list;
  for (const auto& name : unexpected) list += "\n  " + name;
  EXPECT_TRUE(unexpected.empty()) << "stand-ins for screens that exist or are not listed:" << list;
}

}  // namespace
}  // namespace app
