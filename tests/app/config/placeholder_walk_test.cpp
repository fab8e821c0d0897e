// Every way into a screen (home tiles, remote tiles, banners, notifications, drawer entries) opens
// the real screen wherever it exists; what still opens a stand-in is listed here, and the list
// holds only screens still to come.
#include <gtest/gtest.h>

#include <set>

#include "app/config/default_config.h"
#include "app/config/flavor_config.h"
#include "app/helpers/notification_helper.h"
#include "app/models/notifications/push_notification.h"
#include "app/screens/dashboard/sliders/slider_card.h"
#include "app/screens/home/placeholders/pending_screen.h"
#include "app/screens/home/screen_router/screen_router.h"
#include "tests/app/config/test_edition.h"

namespace app {
namespace {

// The stand-in's name, or nothing for a real screen.
std::optional<std::string> standIn(const engine::ViewRef& screen) {
  if (const auto* pending = dynamic_cast<const PendingScreen*>(screen.get())) return pending->screen;
  if (const auto* placeholder = dynamic_cast<const PlaceholderScreen*>(screen.get())) return "placeholder " + placeholder->title;
  return std::nullopt;
}

TEST(PlaceholderWalk, OnlyScreensStillToComeOpenAStandIn) {
  testing::freshBrightfenConfig();
  std::set<std::string> found;
  auto note = [&found](const engine::ViewRef& screen) {
    if (auto name = standIn(screen)) found.insert(*name);
  };
  for (const auto& entry : DefaultConfig::defaultHomeTiles(SecondaryHomeConfig{})) note(entry.tile.screen);
  for (int i = 0; i < tileTypeCount; ++i) {
    TileModel tile;
    tile.title = "Tile";
    tile.type = static_cast<TileType>(i);
    tile.remote = true;
    tile.link = "https://brightfen.test";
    note(DefaultConfig::getScreenByTileTypeForRemoteAppSettings(tile));
  }
  for (int flag = 0; flag <= 30; ++flag)
    note(SliderCard::handleBannerNavigation(SliderData::fromJson(models::Json{{"id", "b"}, {"ImageLink", ""},
                                                                              {"TypeFlag", std::to_string(flag)}, {"Item_id", "101"},
                                                                              {"title", "T"}, {"url", "https://youtu.be/x"}})));
  for (int code = 0; code <= 30; ++code)
    note(NotificationHelper::screenFor(models::PushNotification::fromMap(models::Json{{"itemtype", std::to_string(code)},
                                                                                      {"itemId", "101"},
                                                                                      {"url", "https://youtu.be/x"},
                                                                                      {"notification_title", "T"},
                                                                                      {"roomId", "r1"},
                                                                                      {"courseId", "c1"}}),
                                       true));
  for (const auto& item : FlavorConfig::instance().navDrawerItems)
    if (item.goTo) note(screenFor(*item.goTo));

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
