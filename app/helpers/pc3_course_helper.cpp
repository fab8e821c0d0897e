/*
 * Builds the tabs of a classic course and pushes the page that shows them. `courseTabs` first
 * reads the id, the paid state and `vod_courses`, so a malformed course fails before any tab
 * exists; the switches, the purchase and the configuration then decide what is added, in display
 * order. `viewCourse` loads the stored configuration, hands it to `courseTabs` and opens the
 * result. The configuration supplies titles and the DoubtBuddy switch, so without one the other
 * tabs still appear under their built-in titles.
 */
#include "app/helpers/pc3_course_helper.h"

#include "app/config/flavor_config.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/page_route.h"
#include "app/helpers/vod_courses.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "app/screens/discussion/discussion.h"
#include "app/screens/discussion/doubt_buddy.h"
#include "app/screens/feed/feed.h"
#include "app/screens/group_chat/group_chat_rooms.h"
#include "app/screens/live/course_live_upcoming.h"
#include "app/screens/purchased_course/course_tree_screens.h"
#include "app/screens/telegram/telegram.h"
#include "app/storage/local_repo.h"
#include "app/ui/state_views.h"
#include "app/screens/test_series/test_series_by_id.h"

namespace app {

namespace {

using models::isFlagOn;

// A tab whose screen belongs to a feature still to come: the empty view names it.

std::string labelOr(const ConfigurationModel* configuration, ConfigValue FolderCourseRemoteConfig::*field, const char* fallback) {
  // `field` points to a member, so one function serves every configurable title. A null
  // configuration, a missing value and an empty text all give `fallback`.
  if (!configuration) return fallback;
  const auto& value = configuration->folderCourseRemoteConfig.*field;
  return value && !value->empty() ? *value : fallback;
}

// The defaults are what a course gets when it does not control its own tabs: the three content
// tabs on, the rest off.
struct TabSwitches {
  bool recorded = true, live = true, tests = true;
  bool feed = false, telegram = false, allDoubts = false, myDoubts = false, groups = false;
};

TabSwitches switchesOf(const models::AllCourseData& course) {
  // Without tab control the single flags are not looked at: a course with `showFeedTab` on still
  // gets no feed. With it, each flag counts, so a content tab whose flag is not on disappears.
  if (!isFlagOn(course.enableTabsControl)) return {};
  return {.recorded = isFlagOn(course.showContentTab), .live = isFlagOn(course.showLiveUpcomingTab),
          .tests = isFlagOn(course.showTestTab), .feed = isFlagOn(course.showFeedTab),
          .telegram = isFlagOn(course.showTelegramTab), .allDoubts = isFlagOn(course.showAllDoubtsTab),
          .myDoubts = isFlagOn(course.showMyDoubtsTab), .groups = isFlagOn(course.isGroupchatEnabled)};
}

// The entries of `vod_courses`, which must be text or null; none for null.
std::vector<std::string> vodEntries(const models::JsonValue& value) {
  const auto& json = value.json();
  if (json.is_null()) return {};
  // A number or a list is refused rather than turned into text.
  if (!json.is_string()) throw models::JsonReadError("\"vod_courses\": expected text or null");
  return vodCourseEntries(json.get_ref<const std::string&>());
}

}  // namespace

TabLayoutTabs PC3CourseHelper::courseTabs(const models::AllCourseData& course, const ConfigurationModel* configuration) {
  const auto& idJson = course.id.json();
  if (!idJson.is_string()) throw models::JsonReadError("\"id\": expected text");
  const std::string id = idJson.get<std::string>();
  const bool bought = models::textForm(course.isPaid) == "1";
  const bool doubtBuddy = configuration && configuration->paidCourseRemoteConfig.PC_DOUBT_BUDDY == "1";
  // Read ahead of the purchase check, so a malformed `vod_courses` also fails for a course that is
  // not bought and would show no VOD tab.
  const auto vods = vodEntries(course.vodCourses);
  const auto on = switchesOf(course);

  TabLayoutTabs tabs;
  if (on.recorded) tabs.emplace_back("Recorded", std::make_shared<CourseSubjects>(id, bought, course));
  if (on.live) tabs.emplace_back("Live", std::make_shared<CourseLiveUpcoming>(CourseLiveUpcomingOptions{.courseId = id, .course = course}));
  if (on.tests) tabs.emplace_back("Tests", std::make_shared<CourseTestSeries>(id, false, false));
  // A course that is not bought ends here with at most three tabs, whatever its other switches
  // say; the list is empty when all three are off.
  if (!bought) return tabs;
  if (doubtBuddy) {
    // `doubtBuddy` is true only when there is a configuration, so the pointer can be used without
    // another check.
    const auto& title = configuration->paidCourseRemoteConfig.PC_DOUBT_BUDDY_TITLE;
    tabs.emplace_back(title ? *title : "DoubtBuddy", std::make_shared<DoubtBuddy>());
  }
  using F = FolderCourseRemoteConfig;
  if (on.feed) tabs.emplace_back(labelOr(configuration, &F::FC_FEED_TITLE, "Feed"), std::make_shared<Feed>("", id, false));
  if (on.telegram)
    tabs.emplace_back(labelOr(configuration, &F::FC_TELEGRAM_TITLE, "Telegram"),
                      std::make_shared<Telegram>(id, isFlagOn(course.folderWiseCourse) ? "10" : "1"));
  if (on.allDoubts) {
    // The title is needed twice, for the tab and for the screen inside it; the boolean below is
    // what tells this tab from "My Doubts".
    auto title = labelOr(configuration, &F::FC_ALL_DOUBTS_TITLE, "All Doubts");
    tabs.emplace_back(title, courseDoubtsTab(title, false, id));
  }
  if (on.myDoubts) {
    auto title = labelOr(configuration, &F::FC_MY_DOUBTS_TITLE, "My Doubts");
    tabs.emplace_back(title, courseDoubtsTab(title, true, id));
  }
  if (on.groups) tabs.emplace_back(labelOr(configuration, &F::FC_GROUPS_TITLE, "Groups"), std::make_shared<GroupChatRooms>(course, false));
  const std::string vodTitle = FlavorConfig::instance().vodTitle.empty() ? "VOD" : FlavorConfig::instance().vodTitle;
  // The number comes from the entry's position, not from the tabs made: with a blank second entry
  // of three, the tabs read "VOD 1" and "VOD 3".
  for (std::size_t n = 0; n < vods.size(); ++n) {
    if (isBlank(vods[n])) continue;
    tabs.emplace_back(vodTitle + " " + std::to_string(n + 1), std::make_shared<CourseSubjects>(vods[n], true, course));
  }
  return tabs;
}

// `course` is taken by value because the coroutine pauses before using it; `context` is only a
// reference and must outlive the wait. An error from `courseTabs` ends up in the returned future
// and no page is pushed.
engine::Future<void> PC3CourseHelper::viewCourse(engine::BuildContext& context, models::AllCourseData course) {
  storage::LocalRepo repo;
  auto configuration = co_await repo.getConfiguration();
  auto tabs = courseTabs(course, configuration.get());
  TabLayoutOptions options{.tabs = std::move(tabs), .useNestedScroll = true, .useButtonsTabBar = true};
  moveTo(context, std::make_shared<TabLayout>(std::move(options)));
}

}  // namespace app
