/*
 * Draws the home shell and its parts in a Qt window and checks where widgets land and which pixels
 * get painted. Tests set a root view, render frames until the content is there, then compare two
 * sources: the rectangles of the widgets behind the elements, and a grabbed image of the window.
 * Time is real here, so answers from the store are awaited by rendering frames up to a deadline.
 * Several tests also save their image to the output folder, where a person can look at it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QThread>
#include <filesystem>
#include <fstream>

#include "app/api/network_helper.h"
#include "app/blocs/authentication/authentication_bloc.h"
#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/blocs/paid_courses/paid_courses_bloc.h"
#include "app/blocs/secondary_home/secondary_home_bloc.h"
#include "app/blocs/timetable_video/timetable_video_bloc.h"
#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "app/screens/dashboard/dashboard.h"
#include "app/ui/dashboard_tiles_builder.h"
#include "app/ui/tiles/theme_tessivar_tile.h"
#include "app/models/home/social_link_model.h"
#include "app/screens/dashboard/sliders/dashboard_sliders.h"
#include "app/screens/home/home.h"
#include "app/screens/home/home_bottom_bar.h"
#include "app/screens/home/nav_drawer.h"
#include "app/screens/home/home_start_up.h"
#include "app/storage/local_repo.h"
#include "engine/nav/application.h"
#include "engine/qt/renderer.h"
#include "engine/qt/view_controller.h"
#include "engine/testing/finder.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "tests/app/config/test_edition.h"
#include "tests/app/firebase/offline_database_app.h"
#include "tests/engine/qt/qt_test_app.h"

namespace app::testing {
namespace {

using namespace engine;

// The home shell in a real (offscreen) window, with its services left out.
class HomeScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is made.
    engine::testing::qtTestApp();
    dataHome = std::filesystem::temp_directory_path() / ("bf-home-shot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataHome);
    std::filesystem::create_directories(dataHome);
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    freshBrightfenConfig();
    installOfflineDatabaseApp();
    auto idle = [](auto&&...) { return Future<void>::ready(); };
    // Positional initialisation, one idle step for each of the seven members; a member added later
    // would stay at its default here.
    setHomeStartStepsForTesting(HomeStartSteps{idle, idle, idle, idle, idle, idle, idle});
    controller = std::make_unique<ViewController>(ViewControllerOptions{.appLibrary = std::nullopt});
    // The sizes expected in the tests follow from this window unless a test resizes it.
    controller->resize(400, 800);
    controller->show();
  }

  void TearDown() override {
    // Answers still on their way can reach the views while these exist.
    settleStore();
    controller.reset();
    // Closing the views can still write (a bloc's last state): those writes land before the store closes.
    settleStore();
    storage::LocalRepo::closeSharedStore();
    setHomeStartStepsForTesting(std::nullopt);
    FlavorConfig::resetForTesting();
    // The error_code overload reports instead of throwing, so a folder that cannot be removed does
    // not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(dataHome, ignored);
  }

  // Waits for the store by running Qt's event queue instead of blocking, since this thread also
  // has to deliver results to the views. It gives up quietly after 2000 passes, so cleanup goes on
  // even if the store does not answer.
  static void settleStore() {
    auto settled = storage::LocalRepo::settle();
    for (int i = 0; i < 2000 && !settled.isReady(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }

  // Posted work runs before the frame so that the frame includes it, and again afterwards for what
  // rendering itself has posted.
  void frame() {
    QCoreApplication::processEvents();
    controller->renderFrame();
    QCoreApplication::processEvents();
  }

  // The app-wide blocs the home reads, around `child`.
  static ViewRef withHomeBlocs(ViewRef child) {
    return MultiBlocProvider(
        {.providers = {BlocProvider<AuthenticationBloc>({.create = [](BuildContext&) { return std::make_shared<AuthenticationBloc>(NetworkHelper()); }}),
                       BlocProvider<DashboardBloc>({.create = [](BuildContext&) { return std::make_shared<DashboardBloc>(NetworkHelper()); }}),
                       BlocProvider<PaidCoursesBloc>({.create = [](BuildContext&) { return std::make_shared<PaidCoursesBloc>(NetworkHelper()); }}),
                       BlocProvider<SecondaryHomeBloc>({.create = [](BuildContext&) { return std::make_shared<SecondaryHomeBloc>(); }}),
                       BlocProvider<TimetableVideoBloc>({.create = [](BuildContext&) { return std::make_shared<TimetableVideoBloc>(NetworkHelper()); }})},
         .child = std::move(child)});
  }

  // Draws frames until `done` holds (the store answers from its own thread).
  bool framesUntil(const std::function<bool()>& done) {
    // steady_clock is not moved by changes to the system time, so the 20 seconds are real ones.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      // The frame comes before the check, so done sees a tree that has been rendered at least once
      // since the call.
      frame();
      if (done()) return true;
      // Leaves the processor to the store's thread instead of spinning.
      QThread::msleep(5);
    }
    return false;
  }

  // Searches the whole tree from the root. No match gives an empty vector; the at(0) that many
  // callers use then throws, which the test framework reports as a failure.
  std::vector<Element*> all(const Finder& finder) { return finder.evaluate(controller->owner().root()); }

  // Gives the element's rectangle in window coordinates, which match the grabbed image at a pixel
  // ratio of 1. An element without a widget gives an empty rectangle. QRect edges are inclusive:
  // top 680 and height 120 give bottom 799.
  QRect placeOf(const Element& element) {
    QWidget* widget = controller->renderer().widgetFor(element);
    if (!widget) return {};
    return QRect(widget->mapTo(controller.get(), QPoint(0, 0)), widget->size());
  }

  // The sample configuration, a student and three tiles in the store, then the dashboard shown
  // until its tiles are built.
  void showSampleDashboard(std::size_t builtTiles = 3) {
    // The store is filled before the dashboard is mounted, because the dashboard takes the
    // student's name and its tiles from there.
    storage::LocalRepo repo;
    models::SignInData user;
    user.userid = "101";
    user.name = "Asha Verma";
    bool stored = false;
    // A failed write leaves stored false, so it shows up as a timeout in the wait below.
    repo.setUserData(user).then([&] { stored = true; }, [](std::exception_ptr) {});
    std::ifstream sample(std::filesystem::path(BF_SOURCE_DIR) / "devserver/data/api/get/configuration.json");
    auto configuration = ConfigurationModel::fromReply(models::Json::parse(sample).at("data"));
    configuration.testPassRemoteConfig.TEST_PASS_ENABLED = "0";  // no pass service here
    repo.setConfiguration(configuration);
    // The order of this list is the order in which the tiles are expected on screen.
    repo.setAppSettingsJsonData(R"({"tiles": [{"title": "Courses", "type": "PAID_COURSES"},
        {"title": "Notes", "type": "NOTES"}, {"title": "Website", "type": "WEB_VIEW_LINK", "link": "https://brightfen.test"}]})");
    ASSERT_TRUE(framesUntil([&] { return stored; }));

    controller->setRootView(withHomeBlocs(Application({.home = Dashboard()})));
    // At least, not exactly: a layout may build more tiles than the caller needs to look at.
    ASSERT_TRUE(framesUntil([&] { return all(find::byType<ThemeTessivarTile>()).size() >= builtTiles; }))
        << all(find::byType<ThemeTessivarTile>()).size() << " built";
  }
  // Needs the tile to be built already, as after showSampleDashboard.
  QRect tilePlace(const std::string& title) {
    return placeOf(*all(find::byKey(ValueKey<std::string>("tile-" + title))).at(0));
  }

  std::filesystem::path dataHome;
  std::unique_ptr<ViewController> controller;
};

// True as soon as one pixel differs from pure white, so it tells something just for areas on a
// white background. The bounds are inclusive like QRect's own; an empty rectangle has its right
// edge left of its left edge and gives false. The area has to lie inside the image, because
// pixelColor gives an invalid colour elsewhere, and that is not white either.
bool hasInk(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y) != QColor(Qt::white)) return true;
  return false;
}

TEST_F(HomeScreenshot, BottomBarDrawsFiveLabelsSideBySideAtTheBottom) {
  controller->setRootView(withHomeBlocs(Application({.home = Home()})));
  // The first frame mounts and lays out the tree; the second picks up what the first one posted.
  frame();
  frame();
  const QImage image = controller->grab().toImage();
  ASSERT_TRUE(image.save(QString::fromStdString((std::filesystem::path(BF_TEST_OUTPUT_DIR) / "home_shell.png").string())));

  auto labels = descendantOf(find::byKey(ValueKey<std::string>("home-bottom-bar")), find::byType<Text>()).evaluate(controller->owner().root());
  ASSERT_EQ(labels.size(), 5u);
  const QRect panel = placeOf(*find::byKey(ValueKey<std::string>("home-bottom-panel")).evaluate(controller->owner().root()).front());
  EXPECT_EQ(panel.height(), 120);
  // Rows count from 0, so the last row of an 800-high image is 799.
  EXPECT_EQ(panel.bottom(), image.height() - 1);
  // Starting at -1 lets the first label begin at column 0.
  int previousRight = -1;
  for (Element* label : labels) {
    const QRect place = placeOf(*label);
    SCOPED_TRACE(*shownText(*label));
    // The checks below mean nothing for a label without a box, hence ASSERT.
    ASSERT_FALSE(place.isEmpty());
    EXPECT_TRUE(panel.contains(place));
    EXPECT_GT(place.left(), previousRight);  // side by side, in order, not overlapping
    EXPECT_TRUE(hasInk(image, place));       // the label is painted
    previousRight = place.right();
  }
}

// How many rows right above `bar` are shaded (not white) at its centre.
int shadowReach(const QImage& image, const QRect& bar) {
  // Counts upwards from the row just above the bar and stops at the first white row or at the
  // image's top edge. With the bar's top at 700 and rows 699 to 695 shaded, row 694 ends the count
  // and the result is 5.
  int rows = 0;
  while (bar.top() - 1 - rows >= 0 && image.pixelColor(bar.center().x(), bar.top() - 1 - rows) != QColor(Qt::white)) ++rows;
  return rows;
}

TEST_F(HomeScreenshot, TheStandardBarCastsAShadowAsDeepAsItsElevation) {
  // These items are just content for the bar; its look is given below and does not come from
  // review mode.
  const BottomNav items = FlavorConfig::instance().bottomNavReview;
  ASSERT_FALSE(items.empty());
  // Changing this notifier rebuilds the bar inside the same root view, so the three passes differ
  // in the elevation alone.
  ValueNotifier<double> elevation(0);
  // The look sets a white bar and names no panel, and the body is empty, so shading right above
  // the bar comes from its shadow.
  controller->setRootView(Application({.home = ValueListenableBuilder<double>(elevation, [&items](BuildContext&, const double& shown) -> ViewRef {
    const BottomBarLook look{.barColor = argb::white, .elevation = shown};
    return Scaffold({.body = SizedBox(), .bottomNavigationBar = HomeBottomBar({.items = items, .look = look})});
  })}));
  std::vector<int> reach;
  for (double raised : {0.0, 5.0, 12.0}) {
    SCOPED_TRACE(raised);
    elevation.setValue(raised);
    frame();
    frame();
    const QImage image = controller->grab().toImage();
    // The bar's own box, the outermost that it builds.
    const QRect bar = placeOf(*all(descendantOf(find::byKey(ValueKey<std::string>("home-bottom-bar")), find::byType<Container>())).at(0));
    ASSERT_FALSE(bar.isEmpty());
    reach.push_back(shadowReach(image, bar));
  }
  EXPECT_EQ(reach[0], 0) << "a bar at elevation 0 casts nothing";
  // The depths are compared with one another, not with fixed numbers, since the exact row count
  // depends on how the renderer blurs.
  EXPECT_GT(reach[1], 0);
  EXPECT_GT(reach[2], reach[1]) << "a higher bar casts a longer shadow";
}

// The sample configuration, a student and three tiles in the store, then the dashboard shown
// until its tiles are built.
TEST_F(HomeScreenshot, DashboardDrawsTheGreetingAndTheTilesInOneSidewaysRow) {
  showSampleDashboard();
  frame();
  const QImage image = controller->grab().toImage();
  ASSERT_TRUE(image.save(QString::fromStdString((std::filesystem::path(BF_TEST_OUTPUT_DIR) / "dashboard.png").string())));

  const QRect greeting = placeOf(*all(find::text("Hello, Asha Verma")).at(0));
  EXPECT_TRUE(hasInk(image, greeting));
  EXPECT_FALSE(all(find::text("All Categories")).empty());
  // Phone size on a 400 × 800 window: a strip 12 h (96) high, tiles 20 h (160) apart plus the gap.
  const QRect strip = placeOf(*all(find::byKey(ValueKey<std::string>("dashboard-tiles"))).at(0));
  EXPECT_EQ(strip.height(), 96);
  EXPECT_GT(strip.top(), greeting.bottom());
  // Far to the left of the window: it marks that there is no previous tile yet.
  int previousLeft = -1000;
  for (const char* title : {"Courses", "Notes", "Website"}) {
    SCOPED_TRACE(title);
    const QRect tile = placeOf(*all(find::byKey(ValueKey<std::string>(std::string("tile-") + title))).at(0));
    ASSERT_FALSE(tile.isEmpty());
    // Halving odd heights can shift a centre by a pixel, hence the tolerance.
    EXPECT_NEAR(tile.center().y(), strip.center().y(), 2) << "one row";
    if (previousLeft > -1000) {
      // 20 % of the window's height of 800 is 160, and the gap adds 5.
      EXPECT_EQ(tile.left() - previousLeft, 165);
    }
    previousLeft = tile.left();
    const QRect text = placeOf(*all(find::text(title)).at(0));
    EXPECT_TRUE(hasInk(image, text));
  }
}

TEST_F(HomeScreenshot, AnEditionsSplitCardShowsItsUnderlayBandBelowAWhiteFace) {
  TileModel tile;
  tile.title = "Notes";
  tile.type = TileType::notes;
  // Theme 60: a white face with a 2-wide primary border over a primary underlay.
  controller->setRootView(Application(
      {.home = Scaffold({.body = Align({.alignment = Alignments::topLeft,
                                        .child = SizedBox({.width = 200, .height = 100, .child = getDashboardTile(tile, themeAt(60))})})})}));
  frame();
  frame();
  const QImage image = controller->grab().toImage();
  ASSERT_TRUE(image.save(QString::fromStdString((std::filesystem::path(BF_TEST_OUTPUT_DIR) / "split_card_tile.png").string())));
  const QRect area = placeOf(*all(find::byKey(ValueKey<std::string>("tile-Notes"))).at(0));
  ASSERT_FALSE(area.isEmpty());
  // Building a QColor from a QRgb drops the alpha, which suits the comparison with opaque pixels
  // of the grab.
  const QColor primary(QRgb(FlavorConfig::instance().primaryColor));
  // Two rows above the tile's lowest row lies in the strip of underlay that the face leaves
  // uncovered.
  EXPECT_EQ(image.pixelColor(area.center().x(), area.bottom() - 2), primary) << "the band below the face";
  // 6 rows down and 20 columns in from the right is well past the 2-wide border, so the face
  // itself is sampled.
  EXPECT_EQ(image.pixelColor(area.right() - 20, area.top() + 6), QColor(Qt::white)) << "the face";
  EXPECT_TRUE(hasInk(image, placeOf(*all(find::text("Notes")).at(0))));
}

TEST_F(HomeScreenshot, OnATabletTheTilesAreFifteenByTwentyThreeUnitsFiveApart) {
  // Resized before the dashboard is mounted, so it is laid out for a tablet from its first frame.
  // Both tile measures below are shares of the height, 1400, and not of the width.
  controller->resize(1000, 1400);
  showSampleDashboard();
  frame();
  const QRect courses = tilePlace("Courses"), notes = tilePlace("Notes");
  const QRect strip = placeOf(*all(find::byKey(ValueKey<std::string>("dashboard-tiles"))).at(0));
  EXPECT_EQ(strip.height(), 210);  // 15 % of 1400
  EXPECT_EQ(notes.left() - courses.left(), 327);  // 23 % of 1400, and the gap of 5
  EXPECT_EQ(notes.top(), courses.top());
}

TEST_F(HomeScreenshot, ASpanMapWithoutTheScreenTypeLaysTheTilesInTwoRows) {
  // 0 stands for a missing phone entry and has to be set before the dashboard is built. The change
  // is made in the shared configuration, which TearDown resets.
  FlavorConfig::instance().tileSpan.phone = 0;
  // Two tiles are enough to wait for, since the third is not looked at.
  showSampleDashboard(2);
  frame();
  const QRect courses = tilePlace("Courses"), notes = tilePlace("Notes");
  ASSERT_FALSE(courses.isEmpty());
  ASSERT_FALSE(notes.isEmpty());
  // The 2 allows for boxes whose edges touch or overlap by a pixel.
  EXPECT_GT(notes.top(), courses.bottom() - 2) << "the second tile goes below the first";
}


// ---- Banners, the drawer on a tablet and the social links, in the real window

std::vector<SliderData> sampleBanners() {
  // Both banners have an empty image link, so the carousel draws its placeholder and the test
  // needs no picture from elsewhere.
  std::vector<SliderData> banners;
  for (const char* id : {"1", "2"})
    banners.push_back(SliderData::fromJson(models::Json{{"id", id}, {"ImageLink", ""}, {"TypeFlag", "1"}, {"Item_id", "101"},
                                                        {"title", ""}, {"url", ""}}));
  return banners;
}

TEST_F(HomeScreenshot, TheCarouselIsSixteenByNineInPortraitAndThreeHundredHighInLandscape) {
  // Stretching gives the carousel the full width of 400, and 400 × 9 / 16 is the height of 225
  // checked below.
  controller->setRootView(Application(
      {.home = Scaffold({.body = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                         .children = {std::make_shared<BannerCarousel>(sampleBanners())}})})}));
  const auto pages = find::byKey(ValueKey<std::string>("dashboard-sliders-pages"));
  // The pages get their size during layout, so their element can exist with an empty rectangle at
  // first.
  ASSERT_TRUE(framesUntil([&] { return !placeOf(*all(pages).at(0)).isEmpty(); }));
  QRect shown = placeOf(*all(pages).at(0));
  EXPECT_EQ(shown.width(), 400);
  EXPECT_EQ(shown.height(), 225);
  const QImage image = controller->grab().toImage();
  ASSERT_TRUE(image.save(QString::fromStdString((std::filesystem::path(BF_TEST_OUTPUT_DIR) / "banner_carousel.png").string())));
  // The inset of 10 keeps something drawn along the edge from counting as the picture.
  EXPECT_TRUE(hasInk(image, shown.adjusted(10, 10, -10, -10))) << "the banner's picture (its placeholder) is drawn";

  // Sixteen by nine would be 450 high at this width, more than the window's 400; a fixed 300 is
  // expected instead. The finder is evaluated anew on each pass, so it follows a rebuilt tree.
  controller->resize(800, 400);
  ASSERT_TRUE(framesUntil([&] { return placeOf(*all(pages).at(0)).height() == 300; })) << placeOf(*all(pages).at(0)).height();
}

TEST_F(HomeScreenshot, ATabletDrawerIsSixtyPercentWideWithAWidePhotoAndEndsWithTheLinks) {
  // 60 % of 900 is the drawer width of 540 checked below.
  controller->resize(900, 1200);
  storage::LocalRepo repo;
  bool stored = false;
  // The links are in the store before the drawer exists; position gives their order from left to
  // right.
  repo.setSocialMediaLinks({SocialLinkModel{.type = SocialLinkType::whatsapp, .url = "9876543210", .position = 1},
                            SocialLinkModel{.type = SocialLinkType::phone, .url = "9123456780", .position = 2}})
      .then([&](bool) { stored = true; }, [](std::exception_ptr) {});
  ASSERT_TRUE(framesUntil([&] { return stored; }));
  controller->setRootView(Application({.home = Scaffold({.body = Text("Body"), .drawer = NavDrawer()})}));
  // Scaffold::of needs an element below the scaffold, so the body has to be built before the
  // drawer can be opened.
  ASSERT_TRUE(framesUntil([&] { return !all(find::text("Body")).empty(); }));
  Scaffold::of(*all(find::text("Body")).at(0)).openDrawer();
  const auto inDrawer = [](const Finder& finder) { return descendantOf(find::byType<Drawer>(), finder); };
  const auto whatsapp = descendantOf(find::byKey(ValueKey<std::string>("social-link-WHATSAPP")), find::byType<Image>());
  const auto phone = descendantOf(find::byKey(ValueKey<std::string>("social-link-PHONE")), find::byType<Image>());
  // The entries and the links do not have to arrive together. Waiting for both, and for a link's
  // picture to have a size, keeps the grab from catching a half-filled drawer.
  ASSERT_TRUE(framesUntil([&] {
    return !all(inDrawer(find::byKey(ValueKey<std::string>("drawer-Home")))).empty() && !all(phone).empty() &&
           !placeOf(*all(phone).at(0)).isEmpty();
  }));
  frame();
  const QImage image = controller->grab().toImage();
  ASSERT_TRUE(image.save(QString::fromStdString((std::filesystem::path(BF_TEST_OUTPUT_DIR) / "tablet_drawer.png").string())));

  const QRect drawer = placeOf(*all(find::byType<Drawer>()).at(0));
  EXPECT_EQ(drawer.width(), 540);
  // The photo is expected to be the first clipped box in the drawer.
  const QRect photo = placeOf(*all(inDrawer(find::byType<ClipRRect>())).at(0));
  EXPECT_EQ(photo.width(), 150);
  EXPECT_EQ(photo.height(), 90);
  const QRect first = placeOf(*all(whatsapp).at(0));
  const QRect second = placeOf(*all(phone).at(0));
  EXPECT_EQ(first.size(), QSize(40, 40));
  EXPECT_EQ(second.size(), QSize(40, 40));
  EXPECT_LT(first.right(), second.left()) << "in stored order, side by side";
  EXPECT_TRUE(drawer.contains(second));
  const QRect block = placeOf(*all(inDrawer(find::byKey(ValueKey<std::string>("social-links")))).at(0));
  EXPECT_EQ(block.height(), 90);
  // Both bottoms are inclusive, so their difference is the exact gap.
  EXPECT_EQ(drawer.bottom() - block.bottom(), 40) << "40 below the block";
  EXPECT_TRUE(hasInk(image, first));
}

}  // namespace
}  // namespace app::testing
