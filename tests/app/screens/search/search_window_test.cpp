/*
 * Shows the search, quick links, My Zone and recent activity in a real window and checks what is
 * drawn there, by the places of widgets and the colours of grabbed pixels. A test starts with
 * showScreen() for one screen, or with signInToHome() for the whole app, and then works through
 * the driver. Widgets and pictures arrive over several frames, so each test waits for something to
 * show before it measures, taps or grabs.
 */
#include <gtest/gtest.h>

#include "app/blocs/paid_courses/paid_courses_bloc.h"
#include "app/blocs/quick_links/quick_links_bloc.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "app/screens/home/home.h"
#include "app/screens/my_zone/my_zone.h"
#include "app/screens/notes2/notes2_pdf_tile.h"
#include "app/screens/quick_links/quick_links.h"
#include "app/screens/recent_activity/recent_activity_screen.h"
#include "app/screens/search/search.h"
#include "app/screens/test_series/test_series_card.h"
#include "app/ui/image_builder.h"
#include "app/ui/inputs/input_field.h"
#include "app/ui/inputs/pin_code_field.h"
#include "app/ui/state_views.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/nav/application.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::byKey;
using engine::find::byType;
using engine::find::text;

engine::Key key(const std::string& name) { return engine::ValueKey<std::string>(name); }

// The search and quick-link screens in the real (offscreen) window against the devserver,
// typed into and clicked as a student would.
class SearchWindowTest : public testing::RealWindowFixture {
 protected:
  // Sets up network images before the first build, so that pictures the screen asks for at once
  // can load. The blocs sit above the Application, and so above its navigator, which lets pages
  // opened later find them as well as the first screen.
  void showScreen(engine::ViewRef screen) {
    installNetworkImages();
    controller->setRootView(engine::MultiBlocProvider(
        {.providers = {engine::BlocProvider<QuickLinksBloc>(
                           {.create = [](engine::BuildContext&) { return std::make_shared<QuickLinksBloc>(NetworkHelper()); }}),
                       engine::BlocProvider<PaidCoursesBloc>(
                           {.create = [](engine::BuildContext&) { return std::make_shared<PaidCoursesBloc>(NetworkHelper()); }}),
                       // My Zone's tests tab lists the bought series.
                       engine::BlocProvider<TestSeriesBloc>(
                           {.create = [](engine::BuildContext&) { return std::make_shared<TestSeriesBloc>(NetworkHelper()); }})},
         .child = engine::Application({.home = std::move(screen)})}));
    // Bound to this test's controller, and needed by every step that follows; a test that uses
    // showScreen() has to call it before touching the driver.
    driver = std::make_unique<engine::testing::QtDriver>(*controller);
  }
};

TEST_F(SearchWindowTest, EnterInTheFieldShowsTheGroupsAsButtonTabsAboveTheLargestGroupsCards) {
  showScreen(std::make_shared<Search>());
  ASSERT_TRUE(driver->waitFor(byKey(key("search-field"))));
  // The click puts the focus in the field, and Return then submits it while still empty, which
  // brings up all the sample groups.
  driver->tap(byKey(key("search-field")));
  driver->pressKey(Qt::Key_Return);
  ASSERT_TRUE(driver->waitFor(text("Tests (2)"))) << driver->dumpTree();
  const QRect window = controller->rect();
  const QRect field = driver->rectOf(byKey(key("search-field")));
  const QRect firstTab = driver->rectOf(text("Tests (2)"));
  const QRect secondTab = driver->rectOf(text("Courses (1)"));
  const QRect card = driver->rectOf(engine::find::byType<TestSeriesCard>().first());
  EXPECT_TRUE(window.contains(field));
  // QRect::bottom() is the last row inside the box, so boxes that just touch still pass: a field
  // at top 10 with height 20 has its bottom at 29, and tabs may start at 30. The same holds for
  // right() and left() below.
  EXPECT_LT(field.bottom(), firstTab.top()) << "the tabs sit under the app bar";
  EXPECT_LT(firstTab.right(), secondTab.left()) << "the groups are laid out side by side in their order";
  EXPECT_LT(firstTab.bottom(), card.top()) << "the first group's cards are under the tabs";
  // The selected tab is the black pill with a white label.
  const QImage image = driver->grab();
  // Six pixels left of the label is outside its letters but still inside the pill's padding, so
  // this reads the background and not the white text. Lightness runs from 0 to 255.
  const QColor pill = image.pixelColor(firstTab.left() - 6, firstTab.center().y());
  EXPECT_LT(pill.lightness(), 60) << "the first tab is selected";

  driver->tap(text("Docs (1)"));
  ASSERT_TRUE(driver->waitFor(engine::find::byType<Notes2PdfTile>()));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/search_results.png");
}

// The field has the keys as the screen opens, and what is typed is dark on its white box (not
// in the bar's white foreground).
TEST_F(SearchWindowTest, TypingAtOnceGoesIntoTheFieldInDarkLettersOnWhite) {
  showScreen(std::make_shared<Search>());
  const auto field = byKey(key("search-field"));
  ASSERT_TRUE(driver->waitFor(field));
  // No click comes first: the letters arrive only if the field took the focus by itself when the
  // screen opened.
  for (int letter : {Qt::Key_M, Qt::Key_M, Qt::Key_M, Qt::Key_M}) driver->pressKey(letter);
  ASSERT_TRUE(driver->waitFor(text("mmmm"))) << "the first letters typed are not lost";
  const QImage image = driver->grab();
  const QRect box = driver->rectOf(field);
  // Right of the search icon, where the letters are.
  const QRect letters(box.left() + 40, box.top() + 4, 60, box.height() - 8);
  // Read near the right end, clear of the four letters and the icon. It has to be checked as white
  // first, because the contrast below is measured against it.
  const QColor paper = image.pixelColor(box.right() - 20, box.center().y());
  EXPECT_GT(paper.lightness(), 240) << "the box is white";
  // 1 is the ratio of a colour with itself, the lowest there is. The loop keeps the highest found,
  // since the soft edges of letters are paler than their strokes and most pixels in the area are
  // plain paper.
  double best = 1;
  for (int y = letters.top(); y <= letters.bottom(); ++y)
    for (int x = letters.left(); x <= letters.right(); ++x)
      best = std::max(best, engine::contrastRatio(engine::Color(image.pixelColor(x, y).rgba()), engine::Color(paper.rgba())));
  // Black on white gives 21, while white letters on the white box would leave this at 1.
  EXPECT_GE(best, 7.0) << "the typed letters stand out from the white box";
}

TEST_F(SearchWindowTest, QuickLinksFillTwoColumnsOfTallCellsWithTheirPicturesAndViewButtons) {
  showScreen(std::make_shared<QuickLinks>("Quick Links"));
  ASSERT_TRUE(driver->waitFor(byKey(key("quick-link-card-7")))) << driver->dumpTree();
  const QRect card = driver->rectOf(byKey(key("quick-link-card-7")));
  const QRect window = controller->rect();
  EXPECT_NEAR(card.height(), 280, 2);
  // The gap is taken off before halving: a window 415 wide would give cards of 200 each. The
  // tolerance leaves room for rounding to whole pixels.
  EXPECT_NEAR(card.width(), (window.width() - 15) / 2.0, 3) << "two columns, 15 apart";
  // Looks inside this one card, since the label alone could match the button of another card too.
  const auto view = engine::descendantOf(byKey(key("quick-link-card-7")), text("View"));
  EXPECT_TRUE(card.contains(driver->rectOf(view)));
  // The picture the devserver serves fills the top of the card (its dark green title band).
  const QPoint picture = card.topLeft() + QPoint(20, 20);
  // The picture arrives after the card is laid out, so the pixel is read again until it turns dark
  // green. For instance (10, 80, 40) passes, as 80 is over 10 + 50 and over 40, and 10 is under
  // 60; a white or grey placeholder fails because its green does not exceed its red.
  EXPECT_TRUE(driver->pumpUntil([&] {
    const QColor at = driver->grab().pixelColor(picture);
    return at.green() > at.red() + 50 && at.green() > at.blue() && at.red() < 60;
  })) << "the picture is drawn";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/quick_links.png");
}

TEST_F(SearchWindowTest, MyZoneDrawsItsTitleOverTheCoursesAndTestsTabs) {
  showScreen(std::make_shared<MyZone>("My Zone"));
  ASSERT_TRUE(driver->waitFor(text("Courses"))) << driver->dumpTree();
  const QRect window = controller->rect();
  const QRect title = driver->rectOf(text("My Zone"));
  const QRect courses = driver->rectOf(text("Courses"));
  const QRect tests = driver->rectOf(text("Tests"));
  for (const QRect& r : {title, courses, tests}) EXPECT_TRUE(window.contains(r));
  EXPECT_LT(title.bottom(), courses.top()) << "the title heads the tabs";
  EXPECT_LT(courses.right(), tests.left());
  // The series is asked for only by name after the switch, so this covers both the tab's click and
  // the list that the TestSeriesBloc loads for it.
  driver->tap(text("Tests"));
  EXPECT_TRUE(driver->waitFor(text("Aptitude Mock Series"))) << "the bought series";
}

TEST_F(SearchWindowTest, RecentActivityDrawsItsTitleAndTheEmptyPageWithNothingStored) {
  showScreen(std::make_shared<RecentActivityScreen>());
  const QRect window = controller->rect();
  ASSERT_TRUE(driver->waitFor(text("Recent Activity"))) << driver->dumpTree();
  // The title can show before the stored activity has been read, so the empty page gets a wait of
  // its own.
  ASSERT_TRUE(driver->waitFor(byType<NoData>()));
  EXPECT_TRUE(window.contains(driver->rectOf(text("Recent Activity"))));
  EXPECT_TRUE(window.contains(driver->rectOf(byType<NoData>())));
}

// The whole app, signed in as the sample student: the home's search button and the drawer's
// "My Zone" open these screens.
TEST_F(SearchWindowTest, FromHomeTheSearchButtonAndTheDrawerOpenSearchAndMyZone) {
  signInToHome();

  const auto searchButton = byKey(key("toolbar-search-button"));
  // The button depends on the configuration fetched after sign-in, hence the longer wait than
  // elsewhere.
  ASSERT_TRUE(driver->waitFor(searchButton, std::chrono::seconds(20))) << "the sample configuration turns the search on";
  driver->tap(searchButton);
  ASSERT_TRUE(driver->waitFor(byType<Search>()));
  driver->tap(byKey(key("search-field")));
  driver->enterText(byKey(key("search-field")), "maths");
  driver->pressKey(Qt::Key_Return);
  ASSERT_TRUE(driver->waitFor(byType<TabLayout>())) << driver->dumpTree();
  driver->tap(byKey(key("search-back")));
  // The search has to be gone before the next tap, or it could still cover the home's drawer
  // button.
  ASSERT_TRUE(driver->waitUntilGone(byType<Search>()));

  driver->tap(byKey(key("home-drawer-button")));
  // The drawer's entries are keyed by their label, so this key changes along with the entry's
  // text.
  ASSERT_TRUE(driver->waitFor(byKey(key("drawer-My Zone"))));
  driver->tap(byKey(key("drawer-My Zone")));
  ASSERT_TRUE(driver->waitFor(byType<MyZone>())) << driver->dumpTree();
  // The tabs show that the page opened from the drawer was built with its content, not just
  // pushed.
  EXPECT_TRUE(driver->waitFor(text("Courses")));
  EXPECT_TRUE(driver->exists(text("Tests")));
}

}  // namespace
}  // namespace app
