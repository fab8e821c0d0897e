/*
 * Tries the featured videos, the featured courses strip and the demo page in the headless tester,
 * with server answers replaced where a case needs a special one. The strip tests send events to
 * the dashboard bloc, wait for a given state and then pump, so that the widgets catch up before
 * they are checked. The demo tests follow the demo bloc's state while the list is scrolled.
 * Request counts show that paging stops, that loaded items are reused and that a switched-off
 * strip asks for nothing.
 */
#include <gtest/gtest.h>

#include "app/helpers/page_route.h"
#include "app/screens/course_demo/course_demo_screen.h"
#include "app/screens/featured/featured_classes.h"
#include "app/screens/featured/recent_courses.h"
#include "app/screens/folder_courses/folder_content_tiles.h"
#include "app/screens/folder_courses/folder_course_page.h"
#include "app/screens/quick_links/quick_link_cards.h"
#include "app/ui/state_views.h"
#include "tests/app/screens/course_catalogue/extras_fixture.h"

namespace app {
namespace {

using engine::descendantOf;
using engine::find::byKey;
using engine::find::byType;
using engine::find::text;
using engine::find::textContaining;
using Key = engine::ValueKey<std::string>;

class FeaturedAndDemoScreensTest : public testing::ExtrasFixture {
 protected:
  // Makes the server answer a path below /api/get/ with this exact body and status 200. A later
  // call for the same path replaces the answer, which must be set before the screen that asks for
  // it is shown.
  void giveBody(const std::string& path, std::string body) {
    server.faults().set("/api/get/" + path, {devserver::FaultKind::GivenBody, 200, "", std::move(body)});
  }
  std::size_t demoItems() const {
    // Gives 0 in any state but the loaded one, so also while a page is loading. The bloc must have
    // been created, as the pointer is used unchecked.
    if (const auto* loaded = std::get_if<CourseDemoLoaded>(&demo->state())) return loaded->items.size();
    return 0;
  }
};

TEST_F(FeaturedAndDemoScreensTest, FeaturedVideosShowTheirCardsOrTheFailureText) {
  showScreen(std::make_shared<FeaturedClasses>("Featured Videos"));
  ASSERT_TRUE(pumpUntilShown(byType<YoutubeCard>()));
  EXPECT_TRUE(tester->exists(text("Featured Videos")));

  // An empty list without a total is a failure, and its text names the field. The same body with a
  // total of 0, given further down, is simply an empty list.
  giveBody("live_classv2", R"({"status":200,"msg":"ok","data":[],"message":"Success"})");
  showScreen(std::make_shared<FeaturedClasses>("Featured Videos"));
  ASSERT_TRUE(pumpUntilShown(textContaining("total")));
  EXPECT_FALSE(tester->exists(byType<YoutubeCard>()));
  giveBody("live_classv2", R"({"status":200,"msg":"ok","data":[],"message":"Success","total":0})");
  showScreen(std::make_shared<FeaturedClasses>("Featured Videos"));
  EXPECT_TRUE(pumpUntilShown(byType<NoData>()));
}

TEST_F(FeaturedAndDemoScreensTest, TheFeaturedCoursesStripFollowsTheDashboard) {
  // The first course has empty features and a fifth one; the second has a single feature and lacks
  // the rest. This covers empty, absent and surplus features in one answer.
  giveBody("featuredcourselistnewv2", R"({"message":"Success","status":200,"data":[
      {"id":"31","course_name":"JEE Main Mock Batch","course_thumbnail":"","type":"COURSE","course_feature_1":"Mock tests",
       "course_feature_2":"","course_feature_3":"Analysis","course_feature_4":"","course_feature_5":"Hidden"},
      {"id":"20","course_name":"JEE Preparation","course_thumbnail":"","type":"FOLDER","course_feature_1":"Folder"}]})");
  showScreen(std::make_shared<RecentCourses>());
  EXPECT_FALSE(tester->exists(text("Featured Courses"))) << "nothing until the dashboard has the courses";

  // Stored before the event is sent, because the dashboard decides from it whether to ask for the
  // courses. The strip shown above has already created the bloc.
  storeConfiguration([](ConfigurationModel& c) { c.basicRemoteConfig.FEATURED_FOLDER_COURSES_IN_HOME = "1"; });
  statesUntil(*dashboard, seen<RecentCoursesLoaded>(), LoadConfiguration{});
  tester->pump();
  ASSERT_TRUE(tester->exists(text("Featured Courses")));
  EXPECT_EQ(tester->count(byType<HorizontalCoursesCard>()), 2u);
  EXPECT_TRUE(tester->exists(text("Analysis")));
  EXPECT_FALSE(tester->exists(text("Hidden"))) << "the fifth feature is not shown";
  EXPECT_FALSE(tester->exists(text("null"))) << "absent features give no line";
  EXPECT_TRUE(tester->exists(text("Mock tests")) && tester->exists(text("Folder")));

  tester->tap(byKey(Key("featured-course-20")));
  // Lets any page change finish, so that the absence checked next is not just a page still on its
  // way.
  tester->pumpAndSettle();
  EXPECT_FALSE(tester->exists(byType<FolderLevelCoursesDetailScreen>())) << "a folder does nothing";
  tester->tap(byKey(Key("featured-course-31")));
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(byType<FolderLevelCoursesDetailScreen>())) << "a course opens its page";
}

TEST_F(FeaturedAndDemoScreensTest, AStripBuiltAfterTheDashboardMovedOnShowsTheCourses) {
  storeConfiguration([](ConfigurationModel& c) { c.basicRemoteConfig.FEATURED_FOLDER_COURSES_IN_HOME = "1"; });
  // A bare box gives the test an element to look up the bloc from, without building the strip yet.
  showScreen(engine::SizedBox({.key = Key("start")}));
  tester->element(byKey(Key("start"))).read<DashboardBloc>();  // the app-wide bloc, made on first lookup
  statesUntil(*dashboard, seen<RecentCoursesLoaded>(), LoadConfiguration{});
  // Another signal after the courses: the dashboard's current state is no longer theirs.
  statesUntil(*dashboard, seen<ShowShareTestimonialsWidget>(), LoadShareTestimonialsWidget{});
  // Makes sure of the starting point: a strip that looked at the current state alone would find no
  // courses.
  ASSERT_FALSE(std::holds_alternative<RecentCoursesLoaded>(dashboard->state()));

  moveTo(tester->element(byKey(Key("start"))), std::make_shared<RecentCourses>());
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(text("Featured Courses")));
  EXPECT_GT(tester->count(byType<HorizontalCoursesCard>()), 0u);
}

TEST_F(FeaturedAndDemoScreensTest, WithTheSwitchOffThereIsNoStrip) {
  storeConfiguration([](ConfigurationModel& c) { c.basicRemoteConfig.FEATURED_FOLDER_COURSES_IN_HOME = "0"; });
  showScreen(std::make_shared<RecentCourses>());
  // A state that should not come cannot be waited for, so the test waits for the user
  // configuration and then searches the states gathered up to it.
  auto states = statesUntil(*dashboard, seen<UserConfiguration>(), LoadConfiguration{});
  tester->pump();
  EXPECT_TRUE(ofKind<RecentCoursesLoaded>(states).empty());
  EXPECT_FALSE(tester->exists(text("Featured Courses")));
  EXPECT_EQ(requestsTo("featuredcourselistnewv2"), 0u);
}

TEST_F(FeaturedAndDemoScreensTest, TheDemoPagePagesToTheEndAndKeepsItsItems) {
  // The local variable hides the fixture's method of the same name from its own initialiser, hence
  // this->.
  const auto course = this->course(R"({"id": "31", "course_name": "JEE Main Mock Batch", "folder_wise_course": "1"})");
  showScreen(std::make_shared<CourseDemoScreen>(CourseDemoScreenOptions{.course = course}));
  ASSERT_TRUE(pumpUntilShown(text("Demo class 1")));
  EXPECT_EQ(demoItems(), 10u);
  EXPECT_TRUE(tester->exists(descendantOf(byType<FolderCourseContentTile>().first(), text("Demo class 1"))))
      << "each item is the folder course's content tile";
  tester->setWindowSize({400, 300});  // a page of rows is longer than the window
  tester->pump();
  // Two further pages are needed, 10 to 20 and 20 to 23; the limit of five rounds keeps a list
  // that stops growing from looping for ever.
  for (int round = 0; round < 5 && demoItems() < 23u; ++round) {
    tester->scrollToEnd(byKey(Key("course-demo-list")));
    tester->pumpUntil([&] { return !std::holds_alternative<CourseDemoLoading>(demo->state()); });
  }
  EXPECT_EQ(demoItems(), 23u);
  EXPECT_EQ(requestsTo("course_class_freecontentv2"), 3u) << "pages of 10, 10 and 3; none after the short page";

  // Opened from the present screen, so the new one finds the same bloc with its 23 items;
  // showScreen would set up new providers.
  moveTo(tester->element(byType<CourseDemoScreen>()), std::make_shared<CourseDemoScreen>(CourseDemoScreenOptions{.course = course}));
  tester->pumpAndSettle();
  EXPECT_EQ(requestsTo("course_class_freecontentv2"), 3u) << "the same course again asks nothing";
}

TEST_F(FeaturedAndDemoScreensTest, ACourseWithoutDemoItemsShowsTheEmptyPageOrNothing) {
  const auto course = this->course(R"({"id": "25", "course_name": "Study Skills", "folder_wise_course": "1"})");
  showScreen(std::make_shared<CourseDemoScreen>(CourseDemoScreenOptions{.course = course}));
  EXPECT_TRUE(pumpUntilShown(byType<NoData>()));
  showScreen(std::make_shared<CourseDemoScreen>(
      CourseDemoScreenOptions{.course = course, .scrollDirection = engine::Axis::horizontal, .header = engine::Text("Demo Videos")}));
  // The horizontal strip leaves nothing on the screen to wait for, so the bloc's state tells when
  // the answer has come.
  tester->pumpUntil([&] { return std::holds_alternative<CourseDemoNoData>(demo->state()); });
  tester->pump();
  EXPECT_FALSE(tester->exists(byType<NoData>()));
  EXPECT_FALSE(tester->exists(text("Demo Videos"))) << "the strip shows nothing at all";
}

}  // namespace
}  // namespace app
