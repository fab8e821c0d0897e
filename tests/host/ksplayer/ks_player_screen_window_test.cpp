/*
 * Runs the desktop player screen inside the program's main window on Qt's offscreen platform and
 * checks its layout, its draggable button and the resume position it stores. Set-up prepares the
 * environment, a private data directory and the window; a test then installs a root view, and with
 * it the driver that finds, taps and drags widgets while pumping events. Results are read as
 * rectangles from the driver, as pixels from grabbed images, and as answers from the native view
 * over its method channel. Tear-down lets storage work finish before the window and the store go.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "app/blocs/pdf_on_player/pdf_on_player_bloc.h"
#include "app/blocs/recorded_player/recorded_player_bloc.h"
#include "app/blocs/video_timestamp/video_timestamp_bloc.h"
#include "app/helpers/page_route.h"
#include "app/native_player_bridge/ks_player_controls.h"
#include "app/screens/video_player/ks_player/ks_player.h"
#include "app/screens/video_player/ks_player/mac_ks_player.h"
#include "app/storage/local_repo.h"
#include "engine/nav/application.h"
#include "engine/nav/navigator.h"
#include "engine/qt/renderer.h"
#include "engine/qt/testing/qt_driver.h"
#include "engine/qt/view_controller.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "host/app_delegate.h"
#include "engine/codec/method_channel.h"
#include "host/main_window.h"
#include "tests/app/config/test_edition.h"
#include "tests/host/player/test_media.h"

namespace host {
namespace {

using namespace engine;
using engine::testing::QtDriver;

// The desktop player screen in the program's real (offscreen) window, its native view made by
// the program's own factory and playing a clip made by ffmpeg.
class KSPLayerScreenWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt picks its platform while the QApplication is constructed, so this has to be set earlier.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("PULSE_SERVER", "unix:/nonexistent/brightfen-no-sound-server");
    // QApplication keeps referring to argc and argv for its whole life, so they are static rather
    // than locals of one set-up.
    static int argc = 1;
    static char name[] = "ksplayer-screen-test";
    static char* argv[] = {name, nullptr};
    // A process can hold only one QApplication; it is never deleted here, and later tests in the
    // same process reuse it.
    if (!qApp) new QApplication(argc, argv);
    // The process id keeps test processes that run side by side out of each other's data. The
    // directory is in place and named in XDG_DATA_HOME before the window loads.
    dataHome = std::filesystem::temp_directory_path() / ("bf-ksplayer-screen-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataHome);
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    app::EditionSettings::install(app::testing::sampleSettings());
    app::testing::freshBrightfenConfig();
    window = MainWindow::load(ViewControllerOptions{.appLibrary = std::nullopt});
    AppDelegate(*qApp).applicationDidFinishLaunching(*window);
    window->show();
    window->resize(960, 600);
    // This hands over a pointer to a messenger reached through the window's controller, so
    // TearDown() has to clear it again.
    app::KsPlayerControls::useMessenger(&controller().messengers().app());
  }
  void TearDown() override {
    // The driver was built on the window's controller, so it goes before the window.
    driver.reset();
    // Storage work may still be under way, and events must be processed for it to finish. The loop
    // gives up after 2000 rounds of up to 5 ms, about 10 seconds, so work that never settles
    // cannot hang the test.
    auto settled = app::storage::LocalRepo::settle();
    for (int i = 0; i < 2000 && !settled.isReady(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    window.reset();
    app::KsPlayerControls::useMessenger(nullptr);
    app::storage::LocalRepo::closeSharedStore();
    app::FlavorConfig::resetForTesting();
    // Comes after the shared store is closed, so that no open store is left in the deleted
    // directory.
    std::filesystem::remove_all(dataHome);
  }

  ViewController& controller() { return window->contentViewController(); }

  // The providers wrap the whole Application, so a page pushed on its navigator finds the blocs
  // just as the home page does.
  static ViewRef withPlayerBlocs(ViewRef child) {
    return MultiBlocProvider(
        {.providers = {BlocProvider<app::RecordedPlayerBloc>({.create = [](BuildContext&) { return std::make_shared<app::RecordedPlayerBloc>(app::NetworkHelper()); }}),
                       BlocProvider<app::PdfOnPlayerBloc>({.create = [](BuildContext&) { return std::make_shared<app::PdfOnPlayerBloc>(); }}),
                       BlocProvider<app::VideoTimestampBloc>({.create = [](BuildContext&) { return std::make_shared<app::VideoTimestampBloc>(app::NetworkHelper()); }})},
         .child = std::move(child)});
  }

  // Makes the player the home page, with nothing beneath it to go back to. On return the native
  // view is in the tree, but a frame need not have been drawn yet.
  void showDownloadedClip() {
    const std::string clip = player::testing::TestMedia::get().mp4().string();
    controller().setRootView(withPlayerBlocs(Application({.home = app::KSPLayer({.isDownloaded = true, .m3u8Path = clip})})));
    driver = std::make_unique<QtDriver>(controller());
    ASSERT_TRUE(driver->waitFor(find::byType<PlatformView>())) << driver->dumpTree();
  }

  // A course page from which a streamed item of the clip (id 701, no course) opens.
  void showCourse() {
    controller().setRootView(withPlayerBlocs(Application({.navigatorKey = navigator, .home = Scaffold({.body = Text("Course")})})));
    driver = std::make_unique<QtDriver>(controller());
    ASSERT_TRUE(driver->waitFor(find::text("Course")));
  }
  // Needs showCourse() first, because the navigator key has a state only once that page is up. The
  // model's address is a file URL, so the streamed path runs without a network. The id 701 is the
  // key under which the watch time is looked up later.
  void openStreamedClip() {
    app::models::CourseRecordData item;
    item.id = app::models::JsonValue(nlohmann::ordered_json("701"));
    item.title = app::models::JsonValue(nlohmann::ordered_json("Kinematics: motion in one dimension, with graphs"));
    app::models::VideoPlayerModel model;
    model.url = "file://" + player::testing::TestMedia::get().mp4().string();
    // The result of the pushed page is of no interest here, so it is dropped explicitly.
    navigator.currentState()->push(app::pageRoute(app::KSPLayer({.model = model, .item = item}))).ignore();
    ASSERT_TRUE(driver->waitFor(find::byType<PlatformView>())) << driver->dumpTree();
  }
  // Asks the native view over its channel, as the app does.
  std::optional<EncodableValue> ask(const std::string& method, EncodableValue arguments = {}) {
    // Stays empty when the call ends in an error. An empty answer equals no value, so a caller
    // that polls for a certain state simply asks again.
    std::optional<EncodableValue> answer;
    bool done = false;
    MethodChannel("ks_player/method_channel", controller().messengers().app())
        .invokeMethod(method, std::move(arguments))
        .then([&](EncodableValue value) { answer = std::move(value), done = true; }, [&](std::exception_ptr) { done = true; });
    EXPECT_TRUE(driver->pumpUntil([&] { return done; })) << method;
    return answer;
  }

  // Lets a test push and pop pages from outside the widget tree.
  GlobalKey<NavigatorState> navigator;

  // Comparing this pointer before and after a layout change shows whether the native view was kept
  // or made anew.
  QWidget* nativeView() { return controller().renderer().widgetFor(driver->element(find::byType<PlatformView>())); }

  // Whether the area shows a picture: more than a handful of distinct colours.
  static bool showsPicture(const QImage& image, const QRect& area) {
    // Samples every seventh pixel in both directions, 4 pixels inside the edges, and asks for more
    // than 8 colours. An area that is still all black yields a single colour and fails.
    std::set<QRgb> colours;
    for (int y = area.top() + 4; y < area.bottom() - 4; y += 7)
      for (int x = area.left() + 4; x < area.right() - 4; x += 7) colours.insert(image.pixel(x, y));
    return colours.size() > 8;
  }

  std::filesystem::path dataHome;
  std::unique_ptr<MainWindow> window;
  // Empty until a test installs a root view. Declared after the window so that it is also
  // destroyed before it.
  std::unique_ptr<QtDriver> driver;
};

// With a width of 960 the closed video is 960 by 540, and opening the panel leaves it 640 wide.
// The 2 pixels of tolerance allow for rounding.
TEST_F(KSPLayerScreenWindowTest, TheClipPlaysAt16By9AndThePanelSharesTheWidthWithoutRestartingIt) {
  showDownloadedClip();
  const auto video = find::byType<PlatformView>();
  const int width = controller().width();
  ASSERT_GT(width, controller().height()) << "a desktop-shaped window";
  const QRect closed = driver->rectOf(video);
  EXPECT_NEAR(closed.width(), width, 2);
  EXPECT_NEAR(closed.height(), width * 9 / 16, 2);
  QWidget* before = nativeView();
  ASSERT_NE(before, nullptr);
  // The middle of the picture, clear of the button and the native controls.
  const QRect middle = closed.adjusted(closed.width() / 4, closed.height() / 4, -closed.width() / 4, -closed.height() / 4);
  const bool drawn = driver->pumpUntil([&] { return showsPicture(driver->grab(), middle); });
  // Saved before the assertion, so that a failed run also leaves a picture to look at.
  driver->grab().save((std::filesystem::temp_directory_path() / "ks-player-closed.png").c_str());
  ASSERT_TRUE(drawn) << "the clip is drawn";

  const auto button = find::byKey(ValueKey<std::string>("ks-player-button"));
  const QRect at = driver->rectOf(button);
  EXPECT_EQ(at.topLeft() - closed.topLeft(), QPoint(20, 20));
  EXPECT_EQ(at.size(), QSize(40, 40));
  driver->tap(button);
  ASSERT_TRUE(driver->waitFor(find::byIcon(Icons::close)));
  driver->pump();
  const QRect open = driver->rectOf(video);
  EXPECT_NEAR(open.width(), width * 2 / 3, 2) << "two of three shares";
  // A different widget here would mean that the clip had been started afresh.
  EXPECT_EQ(nativeView(), before) << "the same native view goes on playing";
  // The panel takes the last third of the width. With 960 pixels that is 320, so the sample at
  // width / 6, or 160 pixels past the video, falls in its middle.
  const QImage shot = driver->grab();
  shot.save((std::filesystem::temp_directory_path() / "ks-player-panel.png").c_str());
  // The panel is white beside the video.
  EXPECT_EQ(shot.pixelColor(open.right() + width / 6, open.bottom() + 20), QColor(Qt::white));

  driver->tap(find::byIcon(Icons::close));
  ASSERT_TRUE(driver->waitUntilGone(find::byIcon(Icons::close)));
  driver->pump();
  EXPECT_NEAR(driver->rectOf(video).width(), width, 2);
}

TEST_F(KSPLayerScreenWindowTest, TheButtonDroppedBeyondTheEdgesStaysInsideThePlayer) {
  showDownloadedClip();
  const auto button = find::byKey(ValueKey<std::string>("ks-player-button"));
  const QRect player = driver->rectOf(find::byType<app::MacKSPlayer>());
  // The distance is several times the 960 by 600 window, so without a limit the button would end
  // up far outside.
  driver->drag(button, QPoint(3000, 3000));
  driver->pump();
  const QRect dropped = driver->rectOf(button);
  EXPECT_LE(dropped.right(), player.right());
  EXPECT_LE(dropped.bottom(), player.bottom());
  // Together with the upper limit above, this shows that the button rests against the edge and did
  // not merely stay somewhere inside.
  EXPECT_GE(dropped.right(), player.right() - 2);

  driver->drag(button, QPoint(-3000, -3000));
  driver->pump();
  EXPECT_EQ(driver->rectOf(button).topLeft(), player.topLeft());

  // The button now sits in the top left corner, so the offset of this drag is also its expected
  // position.
  driver->drag(button, QPoint(200, 100));
  driver->pump();
  EXPECT_EQ(driver->rectOf(button).topLeft(), player.topLeft() + QPoint(200, 100)) << "it lands where it was dropped, under the app bar";
}

TEST_F(KSPLayerScreenWindowTest, ClosingTheScreenStoresWhereTheVideoStood) {
  showCourse();
  openStreamedClip();
  // Each round sends a fresh question and pumps until its answer is back, so the native view gets
  // to run between rounds.
  ASSERT_TRUE(driver->pumpUntil([&] { return ask("getPlayerState") == EncodableValue("playing"); }));
  // Paused before the seek so that the position stays at 2 seconds until the screen closes.
  EXPECT_EQ(ask("pause"), EncodableValue(true));
  EXPECT_EQ(ask("seekToTimestamp", EncodableMap{{"timestamp", 2.0}}), EncodableValue(true));

  // The screen asks its native view for the position as it closes: the view answers before it goes.
  navigator.currentState()->pop();
  ASSERT_TRUE(driver->waitUntilGone(find::byType<PlatformView>()));
  std::optional<std::int64_t> stored;
  ASSERT_TRUE(driver->pumpUntil([&] {
    // The position may be written after the view has gone, so the read is repeated until a value
    // appears. Each read is itself asynchronous and is pumped to its end first.
    auto read = app::storage::LocalRepo::getVideoWatchTime("701");
    driver->pumpUntil([&] { return read.isReady(); });
    stored = read.get();
    return stored.has_value();
  })) << "no resume position was stored";
  EXPECT_EQ(*stored, 2);
}

TEST_F(KSPLayerScreenWindowTest, InANarrowWindowThePanelGoesUnderTheVideoWithItsTitleWhole) {
  // Done before any page is shown, so the player is laid out in the narrow window from the start.
  window->resize(420, 760);
  showCourse();
  openStreamedClip();
  QWidget* before = nativeView();
  driver->tap(find::byKey(ValueKey<std::string>("ks-player-button")));
  ASSERT_TRUE(driver->waitFor(find::byIcon(Icons::close)));
  driver->pump();
  EXPECT_EQ(nativeView(), before) << "the same native view goes on playing";
  const QRect video = driver->rectOf(find::byType<PlatformView>());
  EXPECT_NEAR(video.width(), controller().width(), 2) << "the video keeps the whole width";
  const QRect title = driver->rectOf(find::text("Kinematics: motion in one dimension, with graphs"));
  const QRect close = driver->rectOf(find::byIcon(Icons::close));
  // Hides the fixture's window for the rest of this test. The rectangle starts at the origin, as
  // the driver's rectangles are compared with it directly.
  const QRect window = QRect(QPoint(0, 0), controller().size());
  EXPECT_GE(title.top(), video.bottom()) << "under the video";
  EXPECT_TRUE(window.contains(title)) << "the title is whole on screen";
  EXPECT_TRUE(window.contains(close));
  EXPECT_GT(title.width(), 300) << "the panel has the width of the window";
  driver->grab().save((std::filesystem::temp_directory_path() / "ks-player-narrow-panel.png").c_str());
}

}  // namespace
}  // namespace host
