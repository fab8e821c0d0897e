/*
 * Runs the folder course screens headless against the development server and checks how they move
 * between folders, tabs and courses. The tests open a screen over a plain home, so two routes mean
 * one page above the home, and a third would mean that a page was pushed where it should have been
 * replaced. Besides the shown text they count the requests the server received, which tells a page
 * that closes from one that loads again. Faults are set on the server just before the page that
 * should meet them.
 */
#include <gtest/gtest.h>

#include "app/config/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/discussion/discussion.h"
#include "app/screens/folder_courses/folder_content_screens.h"
#include "app/screens/folder_courses/folder_content_tiles.h"
#include "app/screens/folder_courses/folder_course_lists.h"
#include "app/screens/folder_courses/folder_course_page.h"
#include "app/screens/folder_courses/folder_level_course_tile.h"
#include "app/screens/membership/connect_youtube_widget.h"
#include "app/ui/state_views.h"
#include "tests/app/screens/folder_courses/folder_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using engine::find::byKey;
using engine::find::byType;
using engine::find::text;
using models::Json;

class FolderScreensTest : public testing::FolderFixture {
 protected:
  // The screen pushed over a plain home, as a tile or a card opens it.
  void open(engine::ViewRef screen) {
    // Showing a new home replaces the whole tree, so a screen opened earlier in the same test does
    // not remain beneath this one.
    show(engine::Scaffold({.body = engine::Text("home")}));
    // The result of a push arrives when the page is closed, so waiting for it here would block the
    // test.
    tester->navigator().push(pageRoute(std::move(screen))).ignore();
    // Past the page's slide-in; a spinner on it would keep a settle waiting.
    tester->pump(std::chrono::milliseconds(400));
    tester->pump(std::chrono::milliseconds(400));
  }
  void back() {
    // A maybePop asks the page before closing it, which is what lets a folder answer back by
    // climbing. A plain pop would skip that question.
    tester->navigator().maybePop().ignore();
    tester->pumpAndSettle();
  }
  // Takes a real course from the server back to JSON, so that a test can change single fields
  // before it builds the model.
  Json sampleCourse(const char* id) {
    return wait(network.getFolderCourseById(Json{{"id", id}})).toJson();
  }
};

TEST_F(FolderScreensTest, BackAtTheTopClosesAndInsideAFolderClimbsInPlace) {
  open(std::make_shared<FolderLevelCoursesScreen>(FolderLevelCoursesOptions{.title = "All Courses"}));
  ASSERT_TRUE(pumpUntilShown(text("Complete JEE Course 2027")));
  EXPECT_EQ(tester->count(byType<FolderLevelCourseTile>()), 4u);
  back();
  EXPECT_TRUE(tester->pumpUntil([&] { return tester->navigator().routes().size() == 1u; }));
  // The count covers the whole test, so the zero here shows that the two requests counted further
  // down belong to the second screen.
  EXPECT_EQ(requestsTo("get/parent_folder_courses"), 0u) << "closes with no request";

  // Folder 30 lies in folder 20. Going back from it has to show folder 20 on the same route, which
  // the route count of two and the page key ending in 20 both confirm.
  open(std::make_shared<FolderLevelCoursesScreen>(
      FolderLevelCoursesOptions{.parentId = "30", .initialParentId = "-1", .upperFolderId = "20", .title = "JEE Main"}));
  ASSERT_TRUE(pumpUntilShown(text("JEE Main Mock Batch")));
  back();
  ASSERT_TRUE(pumpUntilShown(text("JEE Preparation"))) << "the title of the folder one up";
  EXPECT_EQ(tester->navigator().routes().size(), 2u) << "replaced, not pushed";
  ASSERT_TRUE(pumpUntilShown(text("JEE Physics")));
  // One for the climb; the folder one up lies at the top, so it lists through its parent too.
  EXPECT_EQ(requestsTo("get/parent_folder_courses"), 2u);
  EXPECT_TRUE(tester->exists(byKey(engine::ValueKey<std::string>("folder-level-courses-20"))));
}

TEST_F(FolderScreensTest, AListKeepsItsOwnResultWhenTheSharedBlocAnswersAnother) {
  open(std::make_shared<FolderLevelCoursesScreen>(FolderLevelCoursesOptions{.parentId = "20", .initialParentId = "20", .title = "JEE"}));
  ASSERT_TRUE(pumpUntilShown(text("JEE Physics")));
  // The fault is set once the first list has loaded, so only the free courses fail. Their error
  // goes through the bloc that the first list also listens to, and that list has to keep its own
  // courses.
  server.faults().set("/api/get/freecourselistnew", {FaultKind::Envelope, 500, "Down"});
  tester->navigator().push(pageRoute(std::make_shared<FreeFolderCoursesScreen>())).ignore();
  ASSERT_TRUE(pumpUntilShown(text("Uh Oh! Please retry ")));
  tester->navigator().pop();
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(text("JEE Physics")));
  EXPECT_FALSE(tester->exists(text("Uh Oh! Please retry ")));
}

TEST_F(FolderScreensTest, TheCoursePageShowsItsTabsAndNoBarForOneTab) {
  open(std::make_shared<FolderLevelCoursesDetailScreen>(models::AllCourseData::fromJson(sampleCourse("21"))));
  ASSERT_TRUE(pumpUntilShown(byType<engine::TabBar>()));
  for (const char* label : {"Overview", "Live", "Content"}) EXPECT_TRUE(tester->exists(text(label))) << label;
  EXPECT_TRUE(tester->exists(text("Buy Now")));

  Json one = sampleCourse("40");
  // With these tabs switched off and no video courses, the content is the one page left, and it is
  // shown directly instead of under a bar with a single tab.
  one.update(Json{{"show_live_upcoming_tab", "0"}, {"show_test_tab", "0"}, {"show_demo_tab", "0"}, {"show_feed_tab", "0"},
                  {"show_telegram_tab", "0"}, {"vod_courses", ""}});
  open(std::make_shared<FolderLevelCoursesDetailScreen>(models::AllCourseData::fromJson(one)));
  ASSERT_TRUE(pumpUntilShown(byType<FolderLevelCourseContentScreen>()));
  EXPECT_FALSE(tester->exists(byType<engine::TabBar>()));
  ASSERT_TRUE(pumpUntilShown(text("Physics")));

  // When this request fails the page offers a retry, but the course title stays on screen.
  server.faults().set("/api/get/course_contents_by_live_status", {FaultKind::Envelope, 500, "Down"});
  open(std::make_shared<FolderLevelCoursesDetailScreen>(models::AllCourseData::fromJson(sampleCourse("41"))));
  ASSERT_TRUE(pumpUntilShown(text("Uh Oh! Please retry ")));
  EXPECT_TRUE(tester->exists(text("JEE Combo Pack")));
}

// Opening course 31 from combo 41 has to leave the home and one course page. Had the combo stayed
// below, there would be three routes.
TEST_F(FolderScreensTest, ACourseOpenedFromTheComboReplacesTheComboPage) {
  open(std::make_shared<FolderLevelCoursesDetailScreen>(models::AllCourseData::fromJson(sampleCourse("41"))));
  ASSERT_TRUE(pumpUntilShown(text("Courses")));
  tester->tap(text("Courses"));
  ASSERT_TRUE(pumpUntilShown(text("JEE Main Mock Batch")));
  tester->tap(text("JEE Main Mock Batch"));
  ASSERT_TRUE(pumpUntilShown(byKey(engine::ValueKey<std::string>("folder-course-page-31"))));
  tester->pumpAndSettle();
  EXPECT_EQ(tester->navigator().routes().size(), 2u);
  EXPECT_FALSE(tester->exists(byKey(engine::ValueKey<std::string>("folder-course-page-41"))));
  ASSERT_TRUE(pumpUntilShown(text("Live")));
  EXPECT_FALSE(tester->exists(text("Overview"))) << "opened without its Overview";
}

TEST_F(FolderScreensTest, TheSearchWaitsForAThirdCharacterAndSevenHundredMilliseconds) {
  // The setting is stored before the page opens, so that the search field is there when the page
  // is built.
  storeConfiguration([](ConfigurationModel& c) { c.courseRemoteConfig.CONTENT_SEARCH_IN_FOLDER_COURSES = "1"; });
  const auto course = models::AllCourseData::fromJson(sampleCourse("40"));
  open(std::make_shared<SubFolderContentScreen>(SubFolderContentOptions{.folderId = "410", .courseId = "40", .course = course}));
  ASSERT_TRUE(pumpUntilShown(byKey(engine::ValueKey<std::string>("folder-content-search"))));
  const auto field = byKey(engine::ValueKey<std::string>("folder-content-search"));
  tester->enterText(field, "Le");
  // A full second is longer than the 700 ms delay, so it is the length of the text and not the
  // time that holds the search back.
  loop.advance(std::chrono::milliseconds(1000));
  tester->pump();
  // The quoted field name is matched here, where the other tests give a request path.
  EXPECT_EQ(requestsTo("\"search\""), 0u) << "two characters search nothing";
  tester->enterText(field, "Lec");
  loop.advance(std::chrono::milliseconds(690));
  tester->pump();
  EXPECT_EQ(requestsTo("\"search\""), 0u);
  // The two steps add up to 710 ms: nothing is sent at 690, and one request has gone out just past
  // 700.
  loop.advance(std::chrono::milliseconds(20));
  tester->pump();
  EXPECT_EQ(requestsTo("\"search\""), 1u) << "700 ms after the third";
}

TEST_F(FolderScreensTest, OnlyTheMembershipEditionPutsItsCardAboveAnExamsCourses) {
  // The card's first row against the courses, in the order the list holds them.
  const auto rows = engine::find::byPredicate("membership card or course", [](const engine::Element& element) {
    return dynamic_cast<const ConnectYouTubeWidget*>(&element.view()) || dynamic_cast<const FolderLevelCourseTile*>(&element.view());
  });
  for (const auto& [edition, hasCard] : {std::pair{435, false}, std::pair{247, true}}) {
    SCOPED_TRACE(edition);
    // The edition is set before the screen opens, so each pass builds its list under its own
    // edition. Number 435 expects no card and 247 expects one.
    config().flavor = flavorAt(edition);
    open(std::make_shared<FilterFolderCoursesScreen>(FilterFolderCoursesOptions{.examId = "12", .title = "Mains Courses"}));
    ASSERT_TRUE(pumpUntilShown(byType<FolderLevelCourseTile>()));
    const auto shown = tester->all(rows);
    // With the card, two rows mean the card and at least one course, so being first is a real
    // statement about order.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(dynamic_cast<const ConnectYouTubeWidget*>(&shown.front()->view()) != nullptr, hasCard);
    EXPECT_EQ(tester->count(byType<ConnectYouTubeWidget>()), hasCard ? 1u : 0u);
  }
}

// The pages are only built and inspected, never shown, so no fixture is needed. The two kinds
// differ in the myDoubts flag; the course id and the tab's label are handed on to the page.
TEST(FolderCourseTabPages, TheDoubtTabsAreTheCoursesDoubtListsWithoutABar) {
  const auto course = models::AllCourseData::fromJson({{"id", "11"}, {"course_name", "Foundation Maths"}});
  for (const auto& [kind, mine] : {std::pair{FolderCourseTabKind::allDoubts, false}, std::pair{FolderCourseTabKind::myDoubts, true}}) {
    const auto page = folderCourseTabPage(FolderCourseTab{.kind = kind, .label = "Doubts"}, course, {});
    const auto* doubts = dynamic_cast<const Discussion*>(page.get());
    ASSERT_NE(doubts, nullptr);
    EXPECT_EQ(doubts->myDoubts, mine);
    EXPECT_EQ(doubts->courseId, "11");
    EXPECT_EQ(doubts->title, "Doubts");
    EXPECT_FALSE(doubts->appBar);
  }
}

}  // namespace
}  // namespace app
