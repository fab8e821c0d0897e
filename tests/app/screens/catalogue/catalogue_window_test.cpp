/*
 * Drives the app in a real window with taps, keys and drags, and judges the result from both the
 * view tree and the pixels it grabs. One fixture signs in to the home screen or mounts the linked
 * courses page by itself. The fixture derived from it stops the development server under a
 * signed-in app and later starts another on the same port, so that a list can be followed from
 * failure to recovery. Pages fill from requests that finish later, so the tests wait for a view
 * before they use it.
 */
#include <gtest/gtest.h>

#include "app/blocs/linked_courses/linked_courses_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/screens/catalogue/all_course_card.h"
#include "app/screens/linked_courses/linked_courses_screen.h"
#include "app/ui/image_builder.h"
#include "app/ui/style_convert.h"
#include "engine/nav/application.h"
#include "engine/views/provider.h"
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

  // The "Courses" tile belongs to the home page, so the test goes back there before it looks for
  // the tile.
  driver->tap(text("Home"));
  ASSERT_TRUE(driver->waitFor(text("Courses")));
  driver->tap(text("Courses"));
  ASSERT_TRUE(driver->waitFor(byType<TabLayout>(), std::chrono::seconds(20))) << driver->dumpTree();
  ASSERT_TRUE(driver->waitFor(text("All Batches")));
  driver->tap(text("All Batches"));
  ASSERT_TRUE(driver->waitFor(byType<AllCourseCard>(), std::chrono::seconds(20))) << driver->dumpTree();
  ASSERT_TRUE(driver->waitFor(text("Buy Now").first()));
  expectDrawn(byType<AllCourseCard>().first());
  // Being in the tree is not enough, since a button laid out past the window's edge would still be
  // found. Its whole rectangle has to lie inside the window.
  EXPECT_TRUE(controller->rect().contains(driver->rectOf(text("Buy Now").first()))) << "the card's actions are in reach";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/all_batches.png");
}

// The linked courses' bar shows its back arrow and the white toolbar logo on the home bar's
// colour, where both can be seen.
TEST_F(CatalogueWindowTest, TheLinkedCoursesBarShowsItsBackArrowAndLogo) {
  installNetworkImages();
  // The page is mounted without sign-in or home, with a bloc of its own, so the test also makes
  // its own driver once this root view is set.
  controller->setRootView(engine::BlocProvider<LinkedCoursesBloc>(
      {.create = [](engine::BuildContext&) { return std::make_shared<LinkedCoursesBloc>(NetworkHelper()); },
       .child = engine::Application({.home = std::make_shared<LinkedCoursesScreen>()})}));
  driver = std::make_unique<engine::testing::QtDriver>(*controller);
  const auto back = engine::find::byKey(engine::ValueKey<std::string>("linked-courses-back"));
  // The logo is recognised by its picture's path. For a view that is not an image the cast gives
  // null, which counts as no match.
  const auto logo = engine::find::byPredicate("the toolbar logo", [](const engine::Element& e) {
    auto* image = dynamic_cast<const engine::Image*>(&e.view());
    return image && image->location == AssetHelper::toolbarLogo().path;
  });
  ASSERT_TRUE(driver->waitFor(back)) << driver->dumpTree();
  ASSERT_TRUE(driver->waitFor(logo));
  // The condition is never true, so this runs the window for the full 200 ms before the picture is
  // taken. The waits above only show that the views are in the tree, not that they have been
  // painted.
  driver->pumpUntil([] { return false; }, std::chrono::milliseconds(200));
  const QImage image = driver->grab();
  const QRect arrow = driver->rectOf(back), picture = driver->rectOf(logo);
  // Samples the bar 8 pixels in from the right edge, level with the arrow's middle. Both contrasts
  // below are measured against this colour.
  const QColor bar = image.pixelColor(controller->width() - 8, arrow.center().y());
  EXPECT_EQ(bar, QColor::fromRgba(toColor(FlavorConfig::instance().homeAppBarColor).argb)) << "the bar has the home bar's colour";
  // Gives the highest contrast that a single pixel of the area has against the bar. It starts at
  // 1, the ratio of a colour to itself, so an area showing nothing but the bar stays at 1 and
  // fails the 4.5 checks. An average would be pulled down by the background around the arrow's
  // thin lines.
  auto best = [&](const QRect& area) {
    double found = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        found = std::max(found, engine::contrastRatio(engine::Color(image.pixelColor(x, y).rgba()), engine::Color(bar.rgba())));
    return found;
  };
  EXPECT_GE(best(arrow), 4.5) << "the back arrow shows on the bar";
  EXPECT_GE(best(picture), 4.5) << "the logo shows on the bar";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/linked_courses.png");
}

TEST_F(CatalogueWindowTest, ABoughtClassicCourseOpensItsSubjectsTopicsRecordedAndLiveTabs) {
  signInToHome();
  driver->tap(text("My Courses"));
  ASSERT_TRUE(driver->waitFor(text("Chemistry Notes"), std::chrono::seconds(20))) << driver->dumpTree();
  // The classic course's card is the second: bring its button into the window.
  driver->drag(byType<MyCourseCard>().first(), QPoint(0, -300));
  // The button is looked up inside the last card, because the first card can carry the same label.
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
  // QRect::right() is the last column inside the rectangle, so a neighbour that just touches
  // starts at right() + 1 and still passes, while an overlap fails.
  EXPECT_GT(second.left(), first.right());
  driver->grab().save(BF_TEST_OUTPUT_DIR "/course_subjects.png");

  driver->tap(text("Physical Chemistry"));
  ASSERT_TRUE(driver->waitFor(text("Select Topic"), std::chrono::seconds(20)));
  ASSERT_TRUE(driver->waitFor(text("Mole Concept"), std::chrono::seconds(20)));
  driver->tap(text("Mole Concept"));
  ASSERT_TRUE(driver->waitFor(text("Mole Concept: lecture"), std::chrono::seconds(20))) << driver->dumpTree();
  expectDrawn(byType<CourseRecordedVideoCard>().first());
  driver->grab().save(BF_TEST_OUTPUT_DIR "/course_recorded.png");
  // Each Escape closes one page. The test waits for that page to be gone before the next key,
  // which could otherwise arrive while the first page is still closing.
  driver->pressKey(Qt::Key_Escape);
  ASSERT_TRUE(driver->waitUntilGone(byType<CourseRecorded>()));
  driver->pressKey(Qt::Key_Escape);
  ASSERT_TRUE(driver->waitUntilGone(byType<CourseTopics>()));

  // Searching within the last tab layout keeps a "Live" text elsewhere on the screen from being
  // tapped instead.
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
    // Sign-in needs the server, so it is stopped only now. Its port is noted first, so that
    // backEndIsBack() can listen where the app keeps sending its requests.
    port = server.port();
    server.stop();
    driver->tap(text("Courses"));
    ASSERT_TRUE(driver->waitFor(byType<TabLayout>(), std::chrono::seconds(20))) << driver->dumpTree();
    ASSERT_TRUE(driver->waitFor(byType<ReloadOnReturn>(), std::chrono::seconds(20))) << driver->dumpTree();
    // A card already on show would let the later waits for MyCourseCard pass without any reload.
    EXPECT_FALSE(driver->exists(byType<MyCourseCard>()));
    expectDrawn(byType<ReloadOnReturn>().first());
  }
  // Needs the port that failMyCourses() stored. It starts the server and sends nothing itself,
  // which leaves each test to choose what makes the list ask again.
  void backEndIsBack() {
    back = std::make_unique<devserver::DevServer>(devserver::DevServerOptions{.port = port});
    back->start();
  }
  void TearDown() override {
    // The base tear-down runs while the second server is still up; only then is that server
    // destroyed.
    CatalogueWindowTest::TearDown();
    back.reset();
  }

  // Stays 0 until failMyCourses() records the first server's port.
  int port = 0;
  // Null until backEndIsBack() runs. Resetting a null pointer does nothing, so TearDown() also
  // works when a test stops before that.
  std::unique_ptr<devserver::DevServer> back;
};

TEST_F(CatalogueOutageWindowTest, AFailedListLoadsAgainWhenTheConnectionReturns) {
  failMyCourses();
  backEndIsBack();
  // Any request that reaches the back-end tells the app the connection is back.
  auto reached = NetworkHelper().getConfiguration();
  // The request is unrelated to the list and is run to its end first. Nothing reopens or taps the
  // list, so the cards that follow come from its own new request.
  ASSERT_TRUE(driver->pumpUntil([&] { return reached.isReady(); }));
  ASSERT_TRUE(driver->waitFor(byType<MyCourseCard>(), std::chrono::seconds(20))) << driver->dumpTree();
  expectDrawn(byType<MyCourseCard>().first());
  EXPECT_FALSE(driver->exists(byType<ReloadOnReturn>()));
}

TEST_F(CatalogueOutageWindowTest, AFailedListLoadsAgainWhenItsPageIsShownAgain) {
  failMyCourses();
  backEndIsBack();  // nothing has asked it anything yet
  driver->pressKey(Qt::Key_Escape);
  // The Courses page has to be gone first, so that the cards awaited below belong to the page
  // opened from the bar.
  ASSERT_TRUE(driver->waitUntilGone(byType<TabLayout>()));
  driver->tap(text("My Courses"));
  ASSERT_TRUE(driver->waitFor(byType<MyCourseCard>(), std::chrono::seconds(20))) << driver->dumpTree();
  expectDrawn(byType<MyCourseCard>().first());
  driver->grab().save(BF_TEST_OUTPUT_DIR "/my_courses_after_outage.png");
}

}  // namespace
}  // namespace app
