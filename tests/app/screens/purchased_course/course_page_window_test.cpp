#include <gtest/gtest.h>

#include "app/config/flavor_config.h"
#include "app/screens/catalogue/my_course_card.h"
#include "app/screens/folder_courses/folder_course_page.h"
#include "app/screens/linked_courses/linked_courses_screen.h"
#include "app/screens/live/course_live_upcoming.h"
#include "app/screens/live/live_upcoming_card.h"
#include "app/screens/purchased_course/course_tree_cards.h"
#include "app/screens/purchased_course/course_tree_screens.h"
#include "app/screens/purchased_course/recorded_rows.h"
#include "app/ui/state_views.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "app/ui/web/my_web_view.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::descendantOf;
using engine::find::byKey;
using engine::find::byType;
using engine::find::text;
using std::chrono::seconds;

const engine::Key kPageStrip = engine::ValueKey<std::string>("tab-strip-buttons");
const engine::Key kLiveStrip = engine::ValueKey<std::string>("tab-strip-normal");

// The classic course page in the real window, reached from the home screen as a student would.
class CoursePageWindowTest : public testing::RealWindowFixture {
 protected:
  // My Courses, then the bought classic course's "View Course": the page opens on Recorded.
  void openTheBoughtClassicCourse() {
    driver->tap(text("My Courses"));
    ASSERT_TRUE(driver->waitFor(text("Chemistry Notes"), seconds(20))) << driver->dumpTree();
    driver->drag(byType<MyCourseCard>().first(), QPoint(0, -300));
    const auto viewCourse = descendantOf(byType<MyCourseCard>().last(), text("View Course"));
    ASSERT_TRUE(driver->waitFor(viewCourse)) << driver->dumpTree();
    driver->tap(viewCourse);
    ASSERT_TRUE(driver->waitFor(byType<SubjectCard>(), seconds(20))) << driver->dumpTree();
  }
  engine::Finder pageTab(const char* label) { return descendantOf(byKey(kPageStrip), text(label)); }
};

TEST_F(CoursePageWindowTest, FromHomeEachTabOfTheBoughtClassicCourseShowsItsContent) {
  signInToHome();
  openTheBoughtClassicCourse();
  const QRect window = controller->rect();
  for (const char* label : {"Recorded", "Live", "Tests"}) EXPECT_TRUE(window.contains(driver->rectOf(pageTab(label)))) << label;
  EXPECT_TRUE(window.contains(driver->rectOf(text("Physical Chemistry"))));

  // Live: its own strip right under the page's tabs, the classes under it inside the window.
  driver->tap(pageTab("Live"));
  ASSERT_TRUE(driver->waitFor(byType<LiveUpcomingCard>(), seconds(20))) << driver->dumpTree();
  const QRect pageStrip = driver->rectOf(byKey(kPageStrip));
  const QRect liveStrip = driver->rectOf(byKey(kLiveStrip));
  EXPECT_GE(liveStrip.top(), pageStrip.bottom()) << "the live strip is under the page's tabs";
  EXPECT_LT(liveStrip.top(), pageStrip.bottom() + 20) << "and right under them, not mid-page";
  EXPECT_TRUE(window.contains(driver->rectOf(text("Live & Upcoming"))));
  EXPECT_TRUE(window.contains(driver->rectOf(text("Previous Live Sessions"))));
  const QRect card = driver->rectOf(byType<LiveUpcomingCard>().first());
  EXPECT_TRUE(window.contains(card)) << "the first class lies inside the window";
  EXPECT_GT(card.top(), liveStrip.bottom());
  EXPECT_LT(card.top(), liveStrip.bottom() + 80) << "the classes start under the strip";
  EXPECT_GT(card.height(), 30);
  driver->grab().save(BF_TEST_OUTPUT_DIR "/course_live_tab.png");

  // The previous classes fill their own tab from the top.
  driver->tap(descendantOf(byKey(kLiveStrip), text("Previous Live Sessions")));
  ASSERT_TRUE(driver->waitFor(byType<CourseRecordedVideoCard>(), seconds(20))) << driver->dumpTree();
  const QRect previous = driver->rectOf(byType<CourseRecordedVideoCard>().first());
  EXPECT_TRUE(window.contains(previous));
  EXPECT_LT(previous.top(), liveStrip.bottom() + 40);

  driver->tap(pageTab("Tests"));
  // The course's test series, inside the window.
  ASSERT_TRUE(driver->waitFor(text("Chemistry chapter tests"), seconds(20))) << driver->dumpTree();
  EXPECT_TRUE(window.contains(driver->rectOf(text("Chemistry chapter tests"))));
  driver->tap(pageTab("Recorded"));
  ASSERT_TRUE(driver->waitFor(text("Physical Chemistry"))) << driver->dumpTree();
}

// The bought folder course opens on its own page: its title, a back arrow, its content; Escape
// is back on My Courses.
TEST_F(CoursePageWindowTest, TheBoughtFolderCourseShowsItsContentAndGoesBackToMyCourses) {
  signInToHome();
  driver->tap(text("My Courses"));
  ASSERT_TRUE(driver->waitFor(text("Foundation Maths"), seconds(20))) << driver->dumpTree();
  driver->tap(descendantOf(byType<MyCourseCard>().first(), text("View Course")));
  ASSERT_TRUE(driver->waitFor(byType<FolderLevelCoursesDetailScreen>(), seconds(20))) << driver->dumpTree();
  // Its tabs in their fixed order: Live (no classes yet), then the content tree.
  const auto contentTab = descendantOf(byType<engine::TabBar>(), text("Content"));
  ASSERT_TRUE(driver->waitFor(contentTab, seconds(20))) << driver->dumpTree();
  driver->tap(contentTab);
  ASSERT_TRUE(driver->waitFor(text("Algebra Basics"), seconds(20))) << driver->dumpTree();
  const QRect window = controller->rect();
  EXPECT_TRUE(window.contains(driver->rectOf(text("Number Systems"))));
  const auto back = descendantOf(byType<FolderLevelCoursesDetailScreen>(), engine::find::byIcon(engine::Icons::arrowBack));
  ASSERT_TRUE(driver->exists(back)) << "the course page has its back arrow";
  const QRect arrow = driver->rectOf(back);
  EXPECT_TRUE(window.contains(arrow));
  EXPECT_LT(arrow.top(), driver->rectOf(text("Algebra Basics")).top()) << "in the app bar above the content";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/folder_course_page.png");

  driver->pressKey(Qt::Key_Escape);
  ASSERT_TRUE(driver->waitUntilGone(byType<FolderLevelCoursesDetailScreen>())) << driver->dumpTree();
  ASSERT_TRUE(driver->waitFor(text("Foundation Maths"))) << "back on My Courses";
  EXPECT_TRUE(driver->exists(byType<MyCourseCard>()));
}

// A classic course's link row is a row a student can open, like a folder course's link item.
TEST_F(CoursePageWindowTest, AClassicCoursesLinkRowOpensItsPage) {
  signInToHome();
  openTheBoughtClassicCourse();
  driver->tap(text("Physical Chemistry"));
  ASSERT_TRUE(driver->waitFor(text("Mole Concept"), seconds(20))) << driver->dumpTree();
  driver->tap(text("Mole Concept"));
  const auto link = text("Formula sheet link");
  ASSERT_TRUE(driver->waitFor(link, seconds(20))) << driver->dumpTree();
  const QRect row = driver->rectOf(byType<CourseRecordedLinkCard>());
  EXPECT_TRUE(controller->rect().contains(row));
  EXPECT_GT(row.width(), controller->rect().width() / 2) << "a full row, like the video and PDF rows";
  driver->tap(link);
  ASSERT_TRUE(driver->waitFor(byType<MyWebView>(), seconds(20))) << driver->dumpTree();
  const auto& page = dynamic_cast<const MyWebView&>(driver->element(byType<MyWebView>()).view());
  EXPECT_EQ(page.url, "http://127.0.0.1:" + std::to_string(server.port()) + "/files/pages/formula-sheet");
}

TEST_F(CoursePageWindowTest, TheLinkedCoursesTileOpensAPartnerCourseOnThePartnersBase) {
  signInToHome();
  const std::string ownBase = FlavorConfig::instance().baseUrl;
  // The tile is the last of the home's strip: swipe the strip along until it is in the window.
  const auto tiles = byKey(engine::ValueKey<std::string>("dashboard-tiles"));
  const auto tile = byKey(engine::ValueKey<std::string>("tile-Linked Courses"));
  ASSERT_TRUE(driver->waitFor(tiles, seconds(20))) << driver->dumpTree();
  for (int swipe = 0; swipe < 20 && !(driver->exists(tile) && controller->rect().contains(driver->rectOf(tile))); ++swipe)
    driver->drag(tiles, QPoint(-250, 0));
  ASSERT_TRUE(driver->exists(tile)) << driver->dumpTree();
  driver->tap(tile);
  ASSERT_TRUE(driver->waitFor(text("Partner Institute Physics"), seconds(20))) << driver->dumpTree();
  const QRect card = driver->rectOf(byType<LinkedCourseCard>().first());
  EXPECT_TRUE(controller->rect().intersects(card));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/linked_courses.png");

  // Not bought: its demo opens the partner's course page, on the partner's base.
  const auto demo = descendantOf(byType<LinkedCourseCard>().first(), text("View Demo"));
  if (!controller->rect().contains(driver->rectOf(demo))) driver->drag(byType<LinkedCourseCard>().first(), QPoint(0, -300));
  driver->tap(demo);
  ASSERT_TRUE(driver->waitFor(text("Mechanics"), seconds(20))) << driver->dumpTree();
  EXPECT_NE(FlavorConfig::instance().baseUrl, ownBase);
  EXPECT_TRUE(controller->rect().contains(driver->rectOf(text("Mechanics"))));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/linked_course_page.png");

  // Back on the list: the own base again.
  driver->pressKey(Qt::Key_Escape);
  ASSERT_TRUE(driver->waitUntilGone(text("Mechanics")));
  ASSERT_TRUE(driver->waitFor(text("Partner Institute Physics"), seconds(20))) << driver->dumpTree();
  EXPECT_EQ(FlavorConfig::instance().baseUrl, ownBase);
}

}  // namespace
}  // namespace app
