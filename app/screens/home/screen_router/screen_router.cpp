/*
 * Maps a ScreenTarget to the view that shows it. screenFor makes the page that stands alone, while
 * shellPageFor names the screens it builds itself for the shell and passes the rest on to
 * screenFor. Both take ready titles from titleOf, which prefers the target's own title, so a new
 * screen needs a case in screenFor and in defaultTitle, and one in shellPageFor only if it has a
 * shell form.
 */
#include "app/screens/home/screen_router/screen_router.h"

#include <stdexcept>

#include "app/screens/app_categories/app_categories_screen.h"
#include "app/screens/catalogue/course_lists.h"
#include "app/screens/chat/chat_screen.h"
#include "app/screens/dashboard/dashboard.h"
#include "app/screens/downloads/downloads_screen.h"
#include "app/screens/feed/feed.h"
#include "app/screens/my_zone/my_zone.h"
#include "app/screens/purchases/my_purchases.h"
#include "app/screens/refer_and_earn/refer_and_earn_screen.h"
#include "app/screens/setting/setting.h"
#include "app/ui/custom_scaffold.h"
#include "app/screens/test_pass/test_pass_screen.h"
#include "app/screens/video_shorts/video_shorts.h"
#include "app/screens/video_timetable/video_timetable.h"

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
  // A value without a case above ends with an empty title, not with an error.
  return "";
}

}  // namespace

// Only an absent title falls back to the default; a title that is set but empty is used as it is.
std::string titleOf(const ScreenTarget& target) { return target.title.value_or(defaultTitle(target.screen)); }

ViewRef screenFor(const ScreenTarget& target) {
  switch (target.screen) {
    // The Dashboard is given its page frame and title here; shellPageFor returns it bare.
    case AppScreen::dashboard: return CustomScaffold({.body = std::make_shared<Dashboard>(), .title = titleOf(target)});
    case AppScreen::myCourses: return MyCourses({.showAppBar = true, .title = titleOf(target)});
    case AppScreen::videoTimetable: return std::make_shared<VideoTimetable>(titleOf(target), true);
    // A target without a tab opens the first one, index 0. The title is passed on still optional,
    // so Downloads can tell that none was set.
    case AppScreen::downloads: return std::make_shared<Downloads>(target.initialTab.value_or(0), std::nullopt, target.title);
    case AppScreen::chatScreen: return std::make_shared<ChatScreen>();
    case AppScreen::myZone: return std::make_shared<MyZone>(titleOf(target));
    case AppScreen::myPurchases: return std::make_shared<MyPurchases>(titleOf(target));
    case AppScreen::appCategories: return std::make_shared<AppCategoriesScreen>();
    case AppScreen::setting: return std::make_shared<Setting>();
    case AppScreen::feed: return std::make_shared<Feed>(titleOf(target), "-1", true);
    case AppScreen::referAndEarn: return std::make_shared<ReferAndEarnScreen>();
  }
  // Reached only by a value outside the listed screens, such as one cast from a number. It throws,
  // so the caller does not get a null view.
  throw std::invalid_argument("a screen target of no known screen");
}

ViewRef shellPageFor(const ScreenTarget& target) {
  switch (target.screen) {
    case AppScreen::dashboard: return std::make_shared<Dashboard>();
    case AppScreen::myCourses: return MyCourses({.showAppBar = false, .title = titleOf(target)});
    case AppScreen::chatScreen: return std::make_shared<ChatScreen>();
    case AppScreen::feed: return std::make_shared<Feed>(titleOf(target), "-1", false);
    // The false stands where screenFor passes true: this form goes without its own app bar.
    case AppScreen::videoTimetable: return std::make_shared<VideoTimetable>(titleOf(target), false);
    // Downloads, for example, has no case here and comes out just as screenFor builds it.
    default: return screenFor(target);
  }
}

ViewRef videoShortsScreen() { return videoShortsPage(); }

ViewRef testPassAttemptsScreen() { return std::make_shared<TestPassAttempts>(); }

}  // namespace app
