/*
 * Goes from the signed-in home to the course details, free classes, featured videos, featured
 * courses and demo items, and checks what a user would see in the window. Some screens are reached
 * by tapping through the app, others are opened over the home with moveTo, so signInToHome comes
 * first in every test. Fatal waits of up to 20 seconds stand before the measurements, since
 * content comes from requests. The helpers turn the wheel until a condition holds and check that a
 * widget lies fully in view.
 */
#include <gtest/gtest.h>

#include "app/helpers/page_route.h"
#include "app/models/json.h"
#include "app/screens/catalogue/all_course_card.h"
#include "app/screens/course_demo/course_demo_screen.h"
#include "app/screens/course_details/course_details.h"
#include "app/screens/featured/featured_classes.h"
#include "app/screens/featured/recent_courses.h"
#include "app/screens/folder_courses/folder_course_page.h"
#include "app/screens/free_courses/free_course_live_upcoming.h"
#include "app/screens/free_courses/free_course_subject.h"
#include "app/screens/free_courses/free_courses.h"
#include "app/screens/home/home.h"
#include "app/screens/purchased_course/recorded_rows.h"
#include "app/screens/quick_links/quick_link_cards.h"
#include "app/ui/state_views.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::descendantOf;
using engine::find::byKey;
using engine::find::byType;
using engine::find::text;
using Key = engine::ValueKey<std::string>;
using namespace std::chrono_literals;

// The course details, free classes, featured videos and demo items in the real window, reached
// from the home screen.
class CourseExtrasWindowTest : public testing::RealWindowFixture {
 protected:
  // Rejects an empty rectangle first, so a widget laid out with no size is reported as such. Both
  // checks are non-fatal, and the test goes on to its other checks and its picture.
  void expectInWindow(const engine::Finder& finder) {
    const QRect rect = driver->rectOf(finder);
    EXPECT_FALSE(rect.isEmpty()) << finder.description();
    EXPECT_TRUE(controller->rect().contains(rect)) << finder.description() << " is off the window";
  }

  // Turns the wheel over the demo list, a notch at a time, until `done` holds.
  void wheelUntil(const std::function<bool()>& done) {
    // The condition is tested before each notch, so nothing is scrolled when it already holds. The
    // limit of 120 notches, each with up to 50 ms of waiting, stops the loop after about 6 seconds
    // of waits if the condition never comes true; callers must check the outcome themselves.
    for (int notch = 0; notch < 120 && !done(); ++notch) {
      driver->wheel(byKey(Key("course-demo-list")), QPoint(0, -120));
      // Gives a page that was just asked for time to arrive before the next notch.
      driver->pumpUntil(done, 50ms);
    }
  }

  // The sample course's 23 demo items come in pages of 10, 10 and 3, each asked as the end comes
  // within reach.
  void expectTheWheelPagesTheDemoList(const char* picture) {
    // A fatal assert leaves this helper but not the test that called it, so the callers make it
    // their last statement.
    ASSERT_TRUE(driver->waitFor(text("Demo class 1"), 20s)) << driver->dumpTree();
    // Ten rows do not fill the window: the second page comes without a turn of the wheel.
    wheelUntil([&] { return driver->exists(text("Demo class 11")); });
    // Pages hold ten items, so item 11 is the first of the second page.
    ASSERT_TRUE(driver->exists(text("Demo class 11"))) << "the second page";
    const auto last = text("Demo class 23");
    // A list may build a row before it scrolls into view, so existence alone is not enough. Asking
    // for it first also keeps rectOf from being called for a row that is not built yet.
    wheelUntil([&] { return driver->exists(last) && controller->rect().contains(driver->rectOf(last)); });
    ASSERT_TRUE(driver->exists(last)) << "and the third";
    expectInWindow(last);
    driver->grab().save(QString(BF_TEST_OUTPUT_DIR "/") + picture);
  }

  // The tab switches matter to the course page, where the Demo tab has to be there to tap; the
  // demo page is opened with the same record.
  static models::AllCourseData demoCourse() {
    return models::AllCourseData::fromJson(
        models::Json::parse(R"({"id": "31", "course_name": "JEE Main Mock Batch", "folder_wise_course": "1", "is_paid": "0",
                                "enable_tabs_control": "1", "show_content_tab": "1", "show_demo_tab": "1"})"));
  }
};

TEST_F(CourseExtrasWindowTest, ViewDetailsShowsTheStruckListPriceAndBuyNow) {
  signInToHome();
  driver->tap(text("Courses"));
  ASSERT_TRUE(driver->waitFor(text("All Batches"), 20s)) << driver->dumpTree();
  driver->tap(text("All Batches"));
  // Several cards can carry this label, so the first is taken, for the wait and for the tap alike.
  ASSERT_TRUE(driver->waitFor(text("View Details").first(), 20s)) << driver->dumpTree();
  driver->tap(text("View Details").first());
  ASSERT_TRUE(driver->waitFor(byKey(Key("course-details-mrp")), 20s)) << driver->dumpTree();
  // The struck list price sits left of the price, on one line, both inside the window.
  const QRect mrp = driver->rectOf(byKey(Key("course-details-mrp")));
  const QRect price = driver->rectOf(byKey(Key("course-details-price")));
  expectInWindow(byKey(Key("course-details-mrp")));
  EXPECT_LT(mrp.right(), price.left());
  // The centres may differ by up to 6 pixels and still count as one line.
  EXPECT_NEAR(mrp.center().y(), price.center().y(), 6);
  // The strike runs through the list price: a dark pixel row across its middle.
  const QImage image = driver->grab();
  // Counts the columns of the list price that have a dark pixel within two rows of the middle; the
  // break counts a column once. With a width of 40, more than 30 columns must be dark. Digits
  // alone leave light gaps at that height, which a line through them fills.
  int dark = 0;
  for (int x = mrp.left(); x <= mrp.right(); ++x)
    for (int y = mrp.center().y() - 2; y <= mrp.center().y() + 2; ++y)
      if (qGray(image.pixel(x, y)) < 160) {
        ++dark;
        break;
      }
  EXPECT_GT(dark, mrp.width() * 3 / 4) << "the line crosses the text";
  expectInWindow(text("Buy Now"));
  image.save(BF_TEST_OUTPUT_DIR "/course_details.png");
}

TEST_F(CourseExtrasWindowTest, TheFreeClassesTileLeadsToAnExamsTabsAndAChaptersClasses) {
  signInToHome();
  // The tile map's screen for the free-class tile, opened over the home.
  moveTo(driver->element(byType<Home>()), std::make_shared<FreeCourses>("Featured Classes"));
  ASSERT_TRUE(driver->waitFor(byKey(Key("free-exam-1")), 20s)) << driver->dumpTree();
  // Checked after the exam list has loaded, as an absence before that would prove nothing.
  EXPECT_FALSE(driver->exists(text("NEET")));
  expectInWindow(byKey(Key("free-exam-1")));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/free_exams.png");
  driver->tap(byKey(Key("free-exam-1")));
  ASSERT_TRUE(driver->waitFor(text("Work and energy"), 20s)) << driver->dumpTree();
  // Every card carries the badge, drawn over the card's picture.
  const auto cards = driver->all(byType<FreeCoursesLiveUpcomingCard>());
  // The count is fatal and exact, so the loop below cannot pass by running over no cards.
  ASSERT_EQ(cards.size(), 2u);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const QRect card = driver->rectOf(byType<FreeCoursesLiveUpcomingCard>().at(i));
    const QRect badge = driver->rectOf(descendantOf(byType<FreeCoursesLiveUpcomingCard>().at(i), byType<LiveTag>()));
    EXPECT_TRUE(card.contains(badge)) << i;
  }
  driver->grab().save(BF_TEST_OUTPUT_DIR "/free_live_upcoming.png");

  // The search is limited to the tab strip, so the same word on a card cannot be tapped by
  // mistake.
  driver->tap(descendantOf(byType<TabLayout>(), text("Recorded")));
  ASSERT_TRUE(driver->waitFor(text("Physics"), 20s)) << driver->dumpTree();
  driver->tap(text("Physics"));
  // The subject leads to a list of chapters first; its heading and the chapter are awaited before
  // the tap.
  ASSERT_TRUE(driver->waitFor(text("Select Chapter"), 20s));
  ASSERT_TRUE(driver->waitFor(text("Kinematics"), 20s));
  driver->tap(text("Kinematics"));
  ASSERT_TRUE(driver->waitFor(text("Relative velocity"), 20s)) << driver->dumpTree();
  expectInWindow(byType<FreeCourseRecordedCard>().first());
  EXPECT_EQ(driver->rectOf(byType<FreeCourseRecordedCard>().first()).height(), 130 + 14) << "130 high, with its margins";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/free_recorded.png");
}

TEST_F(CourseExtrasWindowTest, FeaturedVideosShowTheirCards) {
  signInToHome();
  // The home's element is the place in the tree that the new screen is opened from.
  moveTo(driver->element(byType<Home>()), std::make_shared<FeaturedClasses>("Featured Videos"));
  ASSERT_TRUE(driver->waitFor(byType<YoutubeCard>().first(), 20s)) << driver->dumpTree();
  expectInWindow(byType<YoutubeCard>().first());
  driver->grab().save(BF_TEST_OUTPUT_DIR "/featured_videos.png");
}

TEST_F(CourseExtrasWindowTest, TheHomeShowsTheFeaturedCoursesBelowTheTiles) {
  // The sample configuration turns the strip on; the dashboard has its courses before the
  // home's column is built.
  signInToHome();
  const auto card = byType<HorizontalCoursesCard>().first();
  ASSERT_TRUE(driver->waitFor(card, 20s)) << driver->dumpTree();
  const auto column = byKey(Key("dashboard-column"));
  // The card is built but may lie below the window. Scrolling stops at the first notch that brings
  // it fully into view, so the heading just above it has not been pushed off the top.
  for (int notch = 0; notch < 60 && !controller->rect().contains(driver->rectOf(card)); ++notch)
    driver->wheel(column, QPoint(0, -120));
  expectInWindow(text("Featured Courses"));
  expectInWindow(card);
  EXPECT_LT(driver->rectOf(text("Featured Courses")).bottom(), driver->rectOf(card).top());
  EXPECT_FALSE(driver->exists(text("null"))) << "absent features give no line";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/featured_courses_strip.png");
}

TEST_F(CourseExtrasWindowTest, TheWheelPagesTheDemoPage) {
  signInToHome();
  moveTo(driver->element(byType<Home>()), std::make_shared<CourseDemoScreen>(CourseDemoScreenOptions{.course = demoCourse()}));
  expectTheWheelPagesTheDemoList("course_demo_end.png");
}

TEST_F(CourseExtrasWindowTest, TheWheelPagesTheCoursePagesDemoTab) {
  signInToHome();
  // The Demo tab shows its items in a list with the same key as the demo page, so one helper pages
  // both.
  moveTo(driver->element(byType<Home>()), std::make_shared<FolderLevelCoursesDetailScreen>(demoCourse()));
  ASSERT_TRUE(driver->waitFor(text("Demo"), 20s)) << driver->dumpTree();
  driver->tap(text("Demo"));
  expectTheWheelPagesTheDemoList("course_demo_tab_end.png");
}

TEST_F(CourseExtrasWindowTest, TheDemoPageDrawsItsFirstPage) {
  signInToHome();
  auto course = models::AllCourseData::fromJson(models::Json::parse(R"({"id": "31", "course_name": "JEE Main Mock Batch", "folder_wise_course": "1"})"));
  moveTo(driver->element(byType<Home>()), std::make_shared<CourseDemoScreen>(CourseDemoScreenOptions{.course = course}));
  ASSERT_TRUE(driver->waitFor(text("Demo class 1"), 20s)) << driver->dumpTree();
  // No wheel is turned here: the first row must be in view as soon as the page has loaded.
  expectInWindow(text("Demo class 1"));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/course_demo.png");
}

}  // namespace
}  // namespace app
