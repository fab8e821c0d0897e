/*
 * Checks which screen a banner opens, first by calling SliderCard::handleBannerNavigation() on
 * hand-made banners, then through the carousel on screen. In the carousel tests show() builds the
 * app under its blocs and load() sends the slider event, whose state makes DashboardSliders show a
 * BannerCarousel. The order matters: load() uses the bloc pointer that show() sets. Time moves by
 * pump(), so the sliding can be checked to the tenth of a second without real waiting.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/screens/notes2/notes2.h"
#include "app/screens/folder_courses/folder_course_page.h"
#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/blocs/paid_courses/paid_courses_bloc.h"
#include "app/helpers/page_route.h"
#include "app/screens/catalogue/categorized_courses.h"
#include "app/screens/dashboard/sliders/dashboard_sliders.h"
#include "app/screens/course_details/course_details.h"
#include "app/screens/dashboard/sliders/slider_card.h"
#include "app/screens/store/product_info.h"
#include "app/screens/study_material/study_material_screens.h"
#include "app/screens/test_pass/test_pass_screen.h"
#include "app/screens/test_series/test_series_by_id.h"
#include "app/screens/video_timetable/video_timetable.h"
#include "app/screens/video_player/youtube_player.h"
#include "app/ui/web/my_web_view.h"
#include "engine/nav/application.h"
#include "engine/testing/view_tester.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app::testing {
namespace {

using namespace engine;

// The flag is taken as Json rather than as a string so that a test can pass a number or null, as a
// reply might.
SliderData banner(Json typeFlag, std::string itemId = "0", std::string url = "", std::string title = "") {
  return SliderData::fromJson(Json{{"id", "b"}, {"ImageLink", "https://cdn.brightfen.test/b.png"}, {"TypeFlag", std::move(typeFlag)},
                                   {"Item_id", std::move(itemId)}, {"title", std::move(title)}, {"url", std::move(url)}});
}

TEST(BannerTargets, EachKindOpensItsScreenWithTheBannersValues) {
  // A number never matches the texts; a flag not in the table, or none, opens nothing.
  for (const Json& flag : {Json(1), Json("9"), Json(nullptr)}) {
    SCOPED_TRACE(flag.dump());
    EXPECT_EQ(SliderCard::handleBannerNavigation(banner(flag, "101")), nullptr);
  }
  // The ViewRef is kept in a variable because the raw pointer cast from it is used on the lines
  // after; a temporary would be gone by then.
  const ViewRef live = SliderCard::handleBannerNavigation(banner("6"));
  const auto* timetable = dynamic_cast<const VideoTimetable*>(live.get());
  ASSERT_NE(timetable, nullptr);
  EXPECT_EQ(timetable->title, "Live");
  EXPECT_TRUE(timetable->showAppBar);
  // An item id of "0" or an empty one names no product, so the whole store opens; "501" below
  // opens that product.
  for (const char* none : {"0", ""})
    EXPECT_NE(dynamic_cast<const Store*>(SliderCard::handleBannerNavigation(banner("20", none)).get()), nullptr) << none;
  const ViewRef product = SliderCard::handleBannerNavigation(banner("20", "501"));
  // The checked cast comes first, so the static_cast on the next line is known to be to the right
  // type. The pairs below work the same way.
  ASSERT_NE(dynamic_cast<const ProductInfoById*>(product.get()), nullptr);
  EXPECT_EQ(static_cast<const ProductInfoById&>(*product).productId, "501");
  const ViewRef series = SliderCard::handleBannerNavigation(banner("2", "201"));
  ASSERT_NE(dynamic_cast<const TestSeriesById*>(series.get()), nullptr);
  EXPECT_EQ(static_cast<const TestSeriesById&>(*series).id, "201");
  const ViewRef notes = SliderCard::handleBannerNavigation(banner("11"));
  ASSERT_NE(dynamic_cast<const Notes2*>(notes.get()), nullptr);
  EXPECT_EQ(static_cast<const Notes2&>(*notes).title, "Notes 2");
  const ViewRef pass = SliderCard::handleBannerNavigation(banner("25"));
  const auto* passScreen = dynamic_cast<const TestPassScreen*>(pass.get());
  ASSERT_NE(passScreen, nullptr);
  EXPECT_TRUE(passScreen->showAppBar);
  EXPECT_EQ(passScreen->title, "Test Pass");
  const ViewRef folder = SliderCard::handleBannerNavigation(banner("7", "301"));
  ASSERT_NE(dynamic_cast<const FolderCourseById*>(folder.get()), nullptr);
  EXPECT_EQ(static_cast<const FolderCourseById&>(*folder).id, "301");
  const ViewRef course = SliderCard::handleBannerNavigation(banner("1", "101"));
  const auto* details = dynamic_cast<const CourseDetails*>(course.get());
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->courseId, "101");
  // This kind goes by the url and title; the item id stays at "0" and plays no part in what is
  // checked.
  const ViewRef video = SliderCard::handleBannerNavigation(banner("3", "0", "https://www.youtube.com/watch?v=x1", "Talk"));
  const auto* youtube = dynamic_cast<const PlayerOneYoutube*>(video.get());
  ASSERT_NE(youtube, nullptr);
  EXPECT_EQ(youtube->url, "https://www.youtube.com/watch?v=x1");
  EXPECT_EQ(youtube->title, "Talk");
  EXPECT_NE(dynamic_cast<const CategorizedCourses*>(SliderCard::handleBannerNavigation(banner("4")).get()), nullptr);
  const ViewRef page = SliderCard::handleBannerNavigation(banner("5", "0", "https://brightfen.test/results"));
  const auto* web = dynamic_cast<const MyWebView*>(page.get());
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->url, "https://brightfen.test/results");
}

// The carousel under the dashboard bloc, against the sample back-end.
class CarouselTest : public DashboardFixture {
 protected:
  // The views and blocs in the tree use the loop and the network, so the tree has to go before the
  // base fixture takes its own parts down.
  void TearDown() override {
    tester.reset();
    DashboardFixture::TearDown();
  }

  // Both providers stand above the Application, so pages pushed on its navigator find the blocs as
  // well as the home page does.
  void show(Size window = {400, 800}) {
    tester = std::make_unique<ViewTester>(loop, ViewTesterOptions{.windowSize = window});
    // The course a banner opens reads the app-wide course bloc.
    tester->pumpView(BlocProvider<PaidCoursesBloc>(
        {.create = [this](BuildContext&) { return std::make_shared<PaidCoursesBloc>(network); },
         .child = BlocProvider<DashboardBloc>(
             {.create = [this](BuildContext&) {
                auto made = std::make_shared<DashboardBloc>(network);
                bloc = made.get();
                return made;
              },
              .child = Application({.navigatorKey = navigatorKey,
                                    .home = Scaffold({.body = Column({.children = {Builder([this](BuildContext& context) -> ViewRef {
                                                                                      // Takes up no room on the page. It reads the bloc
                                                                                      // from the tree, so the pointer is to the same
                                                                                      // instance that DashboardSliders finds.
                                                                                      bloc = &context.read<DashboardBloc>();
                                                                                      return SizedBox::shrink();
                                                                                    }),
                                                                                    std::make_shared<DashboardSliders>()}})})})})}));
    tester->pump();
  }

  void load() {
    // The condition accepts the first state of whatever kind, so load() also returns after a bad
    // reply, when no banners come.
    statesUntil(*bloc, [](const auto& states) { return !states.empty(); }, LoadSliderData{"0"});
    tester->pump();
  }

  // The page the carousel shows (a whole number between slides).
  double page() {
    // Offstage views are included because the test with another screen on top reads the page while
    // the carousel is covered.
    const auto& pages = static_cast<const PageView&>(tester->element(find::byKey(ValueKey<std::string>("dashboard-sliders-pages")).includingOffstage()).view());
    return static_cast<const PageController*>(pages.controller)->page();
  }

  // Gives the first GestureDetector inside the carousel, whose drag handlers a test calls directly
  // to hold and release it. It is looked up afresh on each call, since a rebuild may have replaced
  // the view.
  const GestureDetector& pressable() {
    auto found = tester->all(descendantOf(find::byType<BannerCarousel>(), find::byType<GestureDetector>()));
    return static_cast<const GestureDetector&>(found.at(0)->view());
  }

  std::unique_ptr<ViewTester> tester;
  GlobalKey<NavigatorState> navigatorKey;
  // Not owned: the provider in the tester's tree holds the bloc, so this pointer is good only as
  // long as that tree.
  DashboardBloc* bloc = nullptr;
};

TEST_F(CarouselTest, ShowsTheBannersAndSlidesOnEveryFourSeconds) {
  show();
  EXPECT_FALSE(tester->exists(find::byType<BannerCarousel>()));
  load();
  ASSERT_TRUE(tester->exists(find::byType<BannerCarousel>()));
  // Later pages are compared with this one, so the test doesn't depend on the number the carousel
  // starts from.
  const double first = page();
  // At 3900 ms nothing has moved; 100 ms more reaches the 4-second mark, and another 900 ms lets
  // the slide land on a whole page. The next pump ends at 8900 ms, again 900 ms past a mark.
  tester->pump(std::chrono::milliseconds(3900));
  EXPECT_EQ(page(), first);
  tester->pump(std::chrono::milliseconds(100));
  tester->pump(std::chrono::milliseconds(900));
  EXPECT_EQ(page(), first + 1);
  tester->pump(std::chrono::seconds(4));
  EXPECT_EQ(page(), first + 2);
}

TEST_F(CarouselTest, OneBannerStillWrapsOntoItself) {
  show();
  // The carousel is pushed by itself and load() is left out, so the dashboard below has no
  // carousel and page() finds just this one.
  navigatorKey.currentState()->push(pageRoute(std::make_shared<BannerCarousel>(std::vector<SliderData>{banner("1", "101")}))).ignore();
  tester->pumpAndSettle();
  const double first = page();
  for (int i = 1; i <= 3; ++i) {
    // Each turn takes 5 seconds: about 4 until the slide and 1 to land. The page number keeps
    // growing, to first + 3, though there is one banner, so it is not an index into the list.
    tester->pump(std::chrono::seconds(4));
    tester->pump(std::chrono::seconds(1));
    EXPECT_EQ(page(), first + i);
    EXPECT_EQ(tester->all(find::byType<SliderCard>()).size() > 0, true);
  }
}

TEST_F(CarouselTest, WaitsWhileAnotherScreenIsOnTopOrAFingerIsOnIt) {
  show();
  load();
  const double first = page();
  navigatorKey.currentState()->push(pageRoute(Text("On top"))).ignore();
  tester->pump(std::chrono::seconds(1));
  // Nine seconds would be enough for two slides if the covered carousel kept going.
  tester->pump(std::chrono::seconds(9));
  EXPECT_EQ(page(), first);
  navigatorKey.currentState()->pop();
  tester->pump(std::chrono::seconds(1));

  pressable().dragStart({});
  tester->pump(std::chrono::seconds(9));
  EXPECT_EQ(page(), first) << "a held carousel stands still";
  pressable().dragEnd({});
  tester->pump(std::chrono::seconds(3));
  EXPECT_EQ(page(), first) << "the release starts a new 4-second wait";
  // Five seconds since the release: the slide is due after 4 and has the last one to land.
  tester->pump(std::chrono::seconds(2));
  EXPECT_EQ(page(), first + 1);
}

TEST_F(CarouselTest, ShowsBannersLoadedBeforeItWasMadeAndNoneForABadReply) {
  show();
  load();
  // Another kind of signal since, then a carousel made afresh on a new page.
  statesUntil(*bloc, seen<ShowSocialMedia>(), LoadSocialMediaOnDashboard{});
  // No second slider event is sent, so the new carousel must get its banners from what the bloc
  // has kept. The page lies under the same provider and finds the same bloc.
  navigatorKey.currentState()->push(pageRoute(Scaffold({.body = std::make_shared<DashboardSliders>()}))).ignore();
  tester->pumpAndSettle();
  EXPECT_TRUE(tester->exists(find::byType<BannerCarousel>()));

  server.faults().set("/api/get/slider", {devserver::FaultKind::JsonListBody});
  // Dropping the tree drops the old bloc with the banners it kept; otherwise they could still show
  // after the bad reply. The pointer is cleared because what it pointed to is gone, and show()
  // sets it anew.
  tester.reset();
  bloc = nullptr;
  show();
  load();
  EXPECT_FALSE(tester->exists(find::byType<BannerCarousel>()));
}

TEST_F(CarouselTest, TappingABannerOpensItsTarget) {
  show();
  load();
  // Unlike the direct calls in BannerTargets, this goes through the card on screen and the
  // navigator, with a banner from the sample back-end.
  tester->tap(find::byKey(ValueKey<std::string>("slider-card-1")));
  tester->pumpAndSettle();
  const auto opened = tester->all(find::byType<CourseDetails>());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(static_cast<const CourseDetails&>(opened[0]->view()).courseId, "101");
}

}  // namespace
}  // namespace app::testing
