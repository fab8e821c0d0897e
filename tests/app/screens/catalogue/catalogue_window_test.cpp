#include <gtest/gtest.h>

#include "app/screens/catalogue/all_course_card.h"
#include "app/screens/catalogue/my_course_card.h"
#include "app/screens/home/home.h"
#include "app/screens/opening/opening.h"
#include "app/screens/otp/otp_authentication.h"
#include "app/screens/purchased_course/course_tree_cards.h"
#include "app/screens/purchased_course/course_tree_screens.h"
#include "app/screens/purchased_course/recorded_rows.h"
#include "app/ui/inputs/input_field.h"
#include "app/ui/inputs/pin_code_field.h"
#include "app/ui/reload_on_return.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;

// The course lists in the real window, reached from the home screen as a student would.
class CatalogueWindowTest : public testing::RealWindowFixture {};

TEST_F(CatalogueWindowTest, TheBarsCoursesAndTheCoursesTileShowTheirCards) {
  signInToHome();
  driver->tap(text("My Courses"));
  ASSERT_TRUE(driver->waitFor(byType<MyCourseCard>(), std::chrono::seconds(20))) << driver->dumpTree();
  expectDrawn(byType<MyCourseCard>().first());
  driver->grab().save(BF_TEST_OUTPUT_DIR "/my_courses.png");

  driver->tap(text("Home"));
  ASSERT_TRUE(driver->waitFor(text("Courses")));
  driver->tap(text("Courses"));
  ASSERT_TRUE(driver->waitFor(byType<TabLayout>(), std::chrono::seconds(20))) << driver->dumpTree();
  ASSERT_TRUE(driver->waitFor(text("All Batches")));
  driver->tap(text("All Batches"));
  ASSERT_TRUE(driver->waitFor(byType<AllCourseCard>(), std::chrono::seconds(20))) << driver->dumpTree();
  ASSERT_TRUE(driver->waitFor(text("Buy Now").first()));
  expectDrawn(byType<AllCourseCard>().first());
  EXPECT_TRUE(controller->rect().contains(driver->rectOf(text("Buy Now").first()))) << "the card's actions are in reach";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/all_batches.png");
}

TEST_F(CatalogueWindowTest, ABoughtClassicCourseOpensItsSubjectsTopicsRecordedAndLiveTabs) {
  signInToHome();
  driver->tap(text("My Courses"));
  ASSERT_TRUE(driver->waitFor(text("Chemistry Notes"), std::chrono::seconds(20))) << driver->dumpTree();
  // The classic course's card is the second: bring its button into the window.
  driver->drag(byType<MyCourseCard>().first(), QPoint(0, -300));
  ASSERT_TRUE(driver->waitFor(engine::descendantOf(byType<MyCourseCard>().last(), text("View Course")))) << driver->dumpTree();
  driver->tap(engine::descendantOf(byType<MyCourseCard>().last(), text("View Course")));
  ASSERT_TRUE(driver->waitFor(text("Physical Chemistry"), std::chrono::seconds(20))) << driver->dumpTree();
  EXPECT_TRUE(driver->exists(text("Live")) && driver->exists(text("Tests")));
  // The subject tiles sit side by side inside the window, each with its name drawn.
  const QRect first = driver->rectOf(byType<SubjectCard>().at(0));
  const QRect second = driver->rectOf(byType<SubjectCard>().at(1));
  EXPECT_TRUE(controller->rect().contains(first) && controller->rect().contains(second));
  EXPECT_LE(first.width(), 250);
  EXPECT_EQ(first.top(), second.top()) << "two tiles to a row";
  EXPECT_GT(second.left(), first.right());
  driver->grab().save(BF_TEST_OUTPUT_DIR "/course_subjects.png");

  driver->tap(text("Physical Chemistry"));
  ASSERT_TRUE(driver->waitFor(text("Select Topic"), std::chrono::seconds(20)));
  ASSERT_TRUE(driver->waitFor(text("Mole Concept"), std::chrono::seconds(20)));
  driver->tap(text("Mole Concept"));
  ASSERT_TRUE(driver->waitFor(text("Mole Concept: lecture"), std::chrono::seconds(20))) << driver->dumpTree();
  expectDrawn(byType<CourseRecordedVideoCard>().first());
  driver->grab().save(BF_TEST_OUTPUT_DIR "/course_recorded.png");
  driver->pressKey(Qt::Key_Escape);
  ASSERT_TRUE(driver->waitUntilGone(byType<CourseRecorded>()));
  driver->pressKey(Qt::Key_Escape);
  ASSERT_TRUE(driver->waitUntilGone(byType<CourseTopics>()));

  driver->tap(engine::descendantOf(byType<TabLayout>().last(), text("Live")));
  ASSERT_TRUE(driver->waitFor(text("Live & Upcoming"), std::chrono::seconds(20))) << driver->dumpTree();
  EXPECT_TRUE(controller->rect().contains(driver->rectOf(text("Previous Live Sessions"))));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/course_live.png");
}

// A back-end that was down for a moment leaves no list on its error: the failed list asks
// again once the back-end answers a request, and when its page is shown again.
class CatalogueOutageWindowTest : public CatalogueWindowTest {
 protected:
  // Home, with the back-end gone, then "Courses": its "My Batches" tab fails to load, and the
  // bar's My Courses, on the same bloc, with it.
  void failMyCourses() {
    signInToHome();
    port = server.port();
    server.stop();
    driver->tap(text("Courses"));
    ASSERT_TRUE(driver->waitFor(byType<TabLayout>(), std::chrono::seconds(20))) << driver->dumpTree();
    ASSERT_TRUE(driver->waitFor(byType<ReloadOnReturn>(), std::chrono::seconds(20))) << driver->dumpTree();
    EXPECT_FALSE(driver->exists(byType<MyCourseCard>()));
    expectDrawn(byType<ReloadOnReturn>().first());
  }
  void backEndIsBack() {
    back = std::make_unique<devserver::DevServer>(devserver::DevServerOptions{.port = port});
    back->start();
  }
  void TearDown() override {
    CatalogueWindowTest::TearDown();
    back.reset();
  }

  int port = 0;
  std::unique_ptr<devserver::DevServer> back;
};

TEST_F(CatalogueOutageWindowTest, DISABLED_AFailedListLoadsAgainWhenTheConnectionReturns) {
  failMyCourses();
  backEndIsBack();
  // Any request that reaches the back-end tells the app the connection is back.
  auto reached = NetworkHelper().getConfiguration();
  ASSERT_TRUE(driver->pumpUntil([&] { return reached.isReady(); }));
  ASSERT_TRUE(driver->waitFor(byType<MyCourseCard>(), std::chrono::seconds(20))) << driver->dumpTree();
  expectDrawn(byType<MyCourseCard>().first());
  EXPECT_FALSE(driver->exists(byType<ReloadOnReturn>()));
}

TEST_F(CatalogueOutageWindowTest, DISABLED_AFailedListLoadsAgainWhenItsPageIsShownAgain) {
  failMyCourses();
  backEndIsBack();  // nothing has asked it anything yet
  driver->pressKey(Qt::Key_Escape);
  ASSERT_TRUE(driver->waitUntilGone(byType<TabLayout>()));
  driver->tap(text("My Courses"));
  ASSERT_TRUE(driver->waitFor(byType<MyCourseCard>(), std::chrono::seconds(20))) << driver->dumpTree();
  expectDrawn(byType<MyCourseCard>().first());
  driver->grab().save(BF_TEST_OUTPUT_DIR "/my_courses_after_outage.png");
}

}  // namespace
}  // namespace app
