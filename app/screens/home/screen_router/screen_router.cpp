#include "app/screens/home/screen_router/screen_router.h"

#include "app/screens/app_categories/app_categories_screen.h"
#include "app/screens/catalogue/course_lists.h"
#include "app/screens/chat/chat_screen.h"
#include "app/screens/downloads/downloads_screen.h"
#include "app/screens/feed/feed.h"
#include "app/screens/my_zone/my_zone.h"
#include "app/screens/purchases/my_purchases.h"
#include "app/screens/refer_and_earn/refer_and_earn_screen.h"
#include "app/screens/setting/setting.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "app/screens/test_pass/test_pass_screen.h"
#include "app/screens/video_shorts/video_shorts.h"
#include "app/screens/video_timetable/video_timetable.h"
#include "engine/widgets/layout.h"

using namespace engine;

namespace app {

namespace {

std::string defaultTitle(AppScreen screen) {
  switch (screen) {
    case AppScreen::dashboard: return "Home";
    case AppScreen::myCourses: return "My Courses";
    case AppScreen::videoTimetable: return "Live Classes";
    case AppScreen::downloads: return "Downloads";
    case AppScreen::chatScreen: return "Chats";
    case AppScreen::myZone: return "My Zone";
    case AppScreen::myPurchases: return "Purchases";
    case AppScreen::appCategories: return "Select Class";
    case AppScreen::setting: return "Profile";
    case AppScreen::feed: return "Feed";
    case AppScreen::referAndEarn: return "Refer and Earn";
  }
  return "";
}

}  // namespace

PlaceholderScreen::PlaceholderScreen(PlaceholderScreenOptions options) : PlaceholderScreenOptions(std::move(options)) {
  // Finders and the route log tell the pages apart by their title.
  key = ValueKey<std::string>("placeholder-" + title);
}

ViewRef PlaceholderScreen::build(BuildContext&) const {
  if (!showAppBar) return NoData();
  return CustomScaffold({.body = NoData(), .title = title});
}

std::string titleOf(const ScreenTarget& target) { return target.title.value_or(defaultTitle(target.screen)); }

ViewRef screenFor(const ScreenTarget& target) {
  if (target.screen == AppScreen::myCourses) return MyCourses({.showAppBar = true, .title = titleOf(target)});
  if (target.screen == AppScreen::downloads) return std::make_shared<Downloads>(target.initialTab.value_or(0), std::nullopt, target.title);
  if (target.screen == AppScreen::myZone) return std::make_shared<MyZone>(titleOf(target));
  if (target.screen == AppScreen::appCategories) return std::make_shared<AppCategoriesScreen>();
  if (target.screen == AppScreen::setting) return std::make_shared<Setting>();
  if (target.screen == AppScreen::chatScreen) return std::make_shared<ChatScreen>();
  if (target.screen == AppScreen::myPurchases) return std::make_shared<MyPurchases>(titleOf(target));
  if (target.screen == AppScreen::referAndEarn) return std::make_shared<ReferAndEarnScreen>();
  if (target.screen == AppScreen::feed) return std::make_shared<Feed>(titleOf(target), "-1", true);
  if (target.screen == AppScreen::videoTimetable) return std::make_shared<VideoTimetable>(titleOf(target), true);
  return PlaceholderScreen({.title = titleOf(target)});
}

ViewRef shellPageFor(const ScreenTarget& target) {
  if (target.screen == AppScreen::myCourses) return MyCourses({.showAppBar = false, .title = titleOf(target)});
  if (target.screen == AppScreen::chatScreen) return std::make_shared<ChatScreen>();
  if (target.screen == AppScreen::feed) return std::make_shared<Feed>(titleOf(target), "-1", false);
  if (target.screen == AppScreen::videoTimetable) return std::make_shared<VideoTimetable>(titleOf(target), false);
  return PlaceholderScreen({.title = titleOf(target), .showAppBar = false});
}

ViewRef videoShortsScreen() { return videoShortsPage(); }

ViewRef testPassAttemptsScreen() { return std::make_shared<TestPassAttempts>(); }

}  // namespace app
