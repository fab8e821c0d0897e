// The first screens a student meets, in the real (offscreen) window at a phone's, a laptop's and a
// large desktop's size: each is saved as a picture (into $BF_SCREENSHOT_DIR when set), and
// checked for artwork that is missing and for controls out of reach.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/config/default_config.h"
#include "app/config/edition_settings.h"
#include "app/config/flavor_config.h"
#include "app/flavors/main/main_brightfen.h"
#include "app/helpers/asset_helper.h"
#include "app/mirelo.h"
#include "app/screens/home/home.h"
#include "app/screens/home/home_start_up.h"
#include "app/screens/opening/welcome_screen.h"
#include "app/screens/otp/otp_authentication.h"
#include "app/screens/signup/otp_sign_up.h"
#include "app/screens/splash/splash.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_keys.h"
#include "platform/prefs/prefs.h"
#include "devserver/dev_server.h"
#include "engine/core/future.h"
#include "engine/qt/renderer.h"
#include "engine/qt/view_controller.h"
#include "engine/testing/finder.h"
#include "engine/widgets/shown_text.h"
#include "engine/widgets/widgets.h"
#include "tests/app/config/test_edition.h"
#include "tests/app/firebase/offline_database_app.h"
#include "tests/engine/qt/qt_test_app.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace engine;

struct WindowSize {
  int width, height;
  std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// What must be on screen, unscrolled, for the student to go on.
using Controls = std::vector<Finder>;

// A header picture and the box it must be drawn in; a width of 0 means the window's width.
struct PictureBox {
  EditionFile file;
  int width, height;
};
const std::vector<PictureBox> kHeaderWithImage = {{EditionFile::loginImage, 150, 150}, {EditionFile::topCurve, 0, 40}};
const std::vector<PictureBox> kHeaderWithoutImage = {{EditionFile::topCurve, 0, 40}};

struct ScreenCase {
  std::string name;
  std::function<ViewRef()> make;
  std::string shownWhenReady;  // a text the screen shows once built
  Controls controls;           // must lie inside the window; none: not checked
  std::vector<PictureBox> pictures{};
  std::function<Future<void>()> prepare{};  // run before the screen is shown
};

// A signed-in sample student whose configuration and app settings have come in, as after the
// splash.
Future<void> signedInStudent() {
  auto& prefs = storage::LocalRepo::sharedPreferences();
  co_await prefs.set(storage::keys::kAuthorization, std::string("tok-1001"));
  co_await prefs.set(storage::keys::kUserId, std::string("1001"));
  co_await DefaultConfig::handleRemoteAppConfiguration();
  co_await NetworkHelper().getAppSettings();
}

// The code's resend countdown, whichever second it shows by the time the window is measured.
Finder resendCountdown() {
  return find::byPredicate("the resend countdown", [](const Element& e) {
    const auto shown = shownText(e);
    return shown && shown->size() == 5 && shown->starts_with("00:");
  });
}

const std::vector<ScreenCase>& screens() {
  static const std::vector<ScreenCase> cases = {
      {"splash", [] { return ViewRef(Splash()); }, "", {}},
      {"opening", [] { return customWelcomeScreen(); }, "Sign Up", {find::text("Login"), find::text("Sign Up")}},
      {"sign-in",
       [] { return openingScreen(); },
       "Welcome Back",
       {find::byType<EditableText>(), find::text("Next")},
       kHeaderWithImage},
      {"otp",
       [] { return ViewRef(OtpAuthentication("9876543210", false)); },
       "Verification",
       {find::byType<EditableText>(), find::text("Next"), resendCountdown()},
       kHeaderWithImage},
      {"sign-up", [] { return ViewRef(OtpSignUp("9876543210")); }, "Select State", {}, kHeaderWithoutImage},
      {"home", [] { return ViewRef(Home()); }, "Home", {}, {}, signedInStudent},
  };
  return cases;
}

const WindowSize kSizes[] = {{420, 800}, {1280, 800}, {1600, 1000}};

struct Shot {
  const ScreenCase* screen;
  WindowSize size;
};

void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.screen->name << " at " << shot.size.name(); }

std::vector<Shot> allShots() {
  std::vector<Shot> shots;
  for (const auto& screen : screens())
    for (const auto& size : kSizes) shots.push_back({&screen, size});
  return shots;
}

class WindowSizes : public ::testing::TestWithParam<Shot> {
 protected:
  void SetUp() override {
    engine::testing::qtTestApp();
    // Asset paths are relative to the program's bundle, as when the program runs from it.
    previousDir = fs::current_path();
    fs::current_path(BF_BUNDLE_DIR);
    dataHome = fs::temp_directory_path() / ("bf-window-sizes-" + std::to_string(::getpid()));
    fs::remove_all(dataHome);
    fs::create_directories(dataHome);
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    server.start();
    auto settings = EditionSettings::load(fs::path(BF_SOURCE_DIR) / "editions/brightfen/settings.json", {});
    settings.apiBaseUrl = server.apiBaseUrl();
    settings.testPassBaseUrl = server.testPassBaseUrl();
    EditionSettings::install(settings);
    FlavorConfig::resetForTesting();
    FlavorConfig::create(flavors::brightfenConfig(settings));
    // The splash stays up: its start-up fetches never finish here.
    auto never = [pending = Completer<void>()] { return pending.future(); };
    setSplashStepsForTesting(SplashSteps{.remoteConfiguration = never,
                                         .myCourses = never,
                                         .appSettings = [pending = Completer<bool>()] { return pending.future(); },
                                         .customSetup = never});
    auto idle = [](auto&&...) { return Future<void>::ready(); };
    setHomeStartStepsForTesting(HomeStartSteps{idle, idle, idle, idle, idle, idle, idle});
    controller = std::make_unique<ViewController>(ViewControllerOptions{.appLibrary = std::nullopt});
    controller->resize(GetParam().size.width, GetParam().size.height);
    controller->show();
  }

  void TearDown() override {
    auto settled = storage::LocalRepo::settle();
    for (int i = 0; i < 2000 && !settled.isReady(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    controller.reset();
    storage::LocalRepo::closeSharedStore();
    setHomeStartStepsForTesting(std::nullopt);
    setSplashStepsForTesting(std::nullopt);
    FlavorConfig::resetForTesting();
    server.stop();
    // A late writer of the app's data folder (a cache flushing as the process winds down) must
    // not fail a passed test; the next run clears the folder again.
    std::error_code leftover;
    fs::remove_all(dataHome, leftover);
    fs::current_path(previousDir);
  }

  // Draws frames until `text` is shown (or at once when empty), then a few more so that what
  // arrived with it is laid out too.
  bool showUntil(const std::string& text) {
    QElapsedTimer clock;
    clock.start();
    int settledFrames = 0;
    while (clock.elapsed() < 20'000 && settledFrames < 5) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      controller->renderFrame();
      const auto texts = shownTexts(controller->owner().root());
      if (text.empty() || std::find(texts.begin(), texts.end(), text) != texts.end()) ++settledFrames;
    }
    return settledFrames >= 5;
  }

  QRect placeOf(const Element& element) {
    QWidget* widget = controller->renderer().widgetFor(element);
    if (!widget) return {};
    return QRect(widget->mapTo(controller.get(), QPoint(0, 0)), widget->size());
  }

  fs::path outputDir() const {
    const char* dir = std::getenv("BF_SCREENSHOT_DIR");
    fs::path out = dir && *dir ? fs::path(dir) : fs::path(BF_TEST_OUTPUT_DIR);
    fs::create_directories(out);
    return out;
  }

  fs::path previousDir;
  fs::path dataHome;
  devserver::DevServer server{devserver::DevServerOptions{.port = 0}};
  std::unique_ptr<ViewController> controller;
};

TEST_P(WindowSizes, ShowsTheArtworkWithEveryControlInReach) {
  const Shot& shot = GetParam();
  if (shot.screen->prepare) {
    auto ready = shot.screen->prepare();
    QElapsedTimer clock;
    clock.start();
    while (!ready.isReady() && clock.elapsed() < 20'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(ready.isReady());
    ready.get();
  }
  controller->setRootView(Mirelo(NetworkHelper(), shot.screen->make()));
  ASSERT_TRUE(showUntil(shot.screen->shownWhenReady)) << shot.screen->name << " never showed \"" << shot.screen->shownWhenReady << "\"";
  const QImage image = controller->grab().toImage();
  const fs::path file = outputDir() / (shot.screen->name + "-" + shot.size.name() + ".png");
  ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
  ASSERT_EQ(image.width(), shot.size.width);
  ASSERT_EQ(image.height(), shot.size.height);

  // Every picture on screen is a file of the bundle: none falls back to a blank box.
  Element* root = controller->owner().root();
  for (Element* e : find::byType<Image>().evaluate(root)) {
    const auto& picture = dynamic_cast<const Image&>(e->view());
    if (picture.source != ImageSource::asset) continue;
    EXPECT_TRUE(fs::is_regular_file(picture.location)) << picture.location;
  }

  // The header's pictures sit in boxes of their own size: no band of empty header around them.
  for (const PictureBox& expected : shot.screen->pictures) {
    const std::string path = AssetHelper::pathOf(expected.file);
    const auto found = find::byPredicate(path, [&path](const Element& e) {
                         const auto* picture = dynamic_cast<const Image*>(&e.view());
                         return picture && picture->location == path;
                       }).evaluate(root);
    ASSERT_EQ(found.size(), 1u) << path;
    const QRect place = placeOf(*found.front());
    EXPECT_EQ(place.width(), expected.width ? expected.width : shot.size.width) << path;
    EXPECT_EQ(place.height(), expected.height) << path;
  }

  const QRect window(0, 0, shot.size.width, shot.size.height);
  for (const Finder& control : shot.screen->controls) {
    const auto found = control.evaluate(root);
    ASSERT_FALSE(found.empty()) << control.description();
    for (Element* e : found) {
      const QRect place = placeOf(*e);
      SCOPED_TRACE(control.description());
      EXPECT_FALSE(place.isEmpty());
      EXPECT_TRUE(window.contains(place)) << "at " << place.x() << "," << place.y() << " " << place.width() << "x"
                                          << place.height();
    }
  }
}

// What the catalogue names is a picture the window can draw, at every density.
TEST(BundlePictures, EveryPictureTheCatalogueNamesDecodes) {
  engine::testing::qtTestApp();
  testing::freshBrightfenConfig();
  testing::installOfflineDatabaseApp();
  for (const auto& path : AssetHelper::allPaths()) {
    const fs::path file = fs::path(BF_BUNDLE_DIR) / path;
    std::vector<fs::path> files{file};
    if (file.extension() == ".png")
      for (const char* density : {"2.0x", "3.0x"}) files.push_back(file.parent_path() / density / file.filename());
    for (const auto& one : files) EXPECT_FALSE(QImage(QString::fromStdString(one.string())).isNull()) << one;
  }
  FlavorConfig::resetForTesting();
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowSizes, ::testing::ValuesIn(allShots()), [](const auto& info) {
  std::string name = info.param.screen->name + "_" + info.param.size.name();
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

}  // namespace
}  // namespace app
