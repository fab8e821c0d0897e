/*
 * Tests the way from the app to the desktop's own applications: an address asked for by a tap or
 * through openOutside() has to come out of Qt's desktop services. The fixture goes through the
 * program's start-up with a data directory of its own, and undoes the process-wide settings after
 * each test. Addresses may arrive only once the event loop has run, so the tests wait in heard()
 * before they compare the recorder's list.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QDesktopServices>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "app/screens/home/nav_drawer.h"
#include "app/storage/local_repo.h"
#include "engine/nav/application.h"
#include "engine/qt/renderer.h"
#include "engine/qt/view_controller.h"
#include "engine/testing/finder.h"
#include "host/app_delegate.h"
#include "host/main_window.h"
#include "platform/launcher/launcher.h"
#include "tests/app/config/test_edition.h"
#include "tests/engine/qt/qt_test_app.h"

// Stands in for the desktop's applications: Qt's desktop services give it every address of the
// schemes it is registered for.
class DesktopRecorder : public QObject {
  Q_OBJECT
 public:
  std::vector<std::string> opened;
 public Q_SLOTS:
  // The fully encoded form keeps escapes such as %20 visible, so a test can compare the exact
  // address.
  void open(const QUrl& url) { opened.push_back(url.toString(QUrl::FullyEncoded).toStdString()); }
};

namespace host {
namespace {

using namespace engine;

class DesktopLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::qtTestApp();
    dataHome = std::filesystem::temp_directory_path() / ("bf-launcher-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataHome);
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    app::testing::freshBrightfenConfig();
    // Qt finds the slot by its name, "open", which is why the recorder is a Q_OBJECT. With "file"
    // registered too, a file address let through by mistake would be recorded.
    for (const char* scheme : {"https", "http", "mailto", "tel", "file"}) QDesktopServices::setUrlHandler(scheme, &desktop, "open");
    // The program's start-up: the delegate installs the launcher once launching has finished.
    window = MainWindow::load(ViewControllerOptions{.appLibrary = std::nullopt});
    AppDelegate(*qApp).applicationDidFinishLaunching(*window);
    window->show();
  }

  void TearDown() override {
    for (const char* scheme : {"https", "http", "mailto", "tel", "file"}) QDesktopServices::unsetUrlHandler(scheme);
    // Taken down from the users to what they use: pending store work gets up to 2000 turns of the
    // loop, then the window goes, then the store closes, and the directory is deleted last.
    auto settled = app::storage::LocalRepo::settle();
    for (int i = 0; i < 2000 && !settled.isReady(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    window.reset();
    app::storage::LocalRepo::closeSharedStore();
    platform::installLauncher(nullptr);
    app::FlavorConfig::resetForTesting();
    std::filesystem::remove_all(dataHome);
  }

  ViewController& controller() { return window->contentViewController(); }

  void frame() {
    // Events run on both sides of the render: before it, so that finished work can reach the
    // views, and after it, so that events posted by new widgets are handled before a caller looks
    // for them.
    QCoreApplication::processEvents();
    controller().renderFrame();
    QCoreApplication::processEvents();
  }

  // Runs the loop until the recorder has heard `count` addresses (a bounded wait).
  bool heard(std::size_t count) {
    for (int i = 0; i < 400 && desktop.opened.size() < count; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return desktop.opened.size() >= count;
  }

  std::filesystem::path dataHome;
  DesktopRecorder desktop;
  std::unique_ptr<MainWindow> window;
};

TEST_F(DesktopLauncherTest, TapOnRateOpensTheStorePageOnTheDesktop) {
  controller().setRootView(Application({.home = app::NavDrawer()}));
  // The drawer's entries come once the stored settings are read (a bounded wait).
  const auto finder = find::byKey(ValueKey<std::string>("drawer-Rate"));
  auto rate = finder.evaluate(controller().owner().root());
  for (int i = 0; i < 400 && rate.empty(); ++i) {
    frame();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    rate = finder.evaluate(controller().owner().root());
  }
  ASSERT_EQ(rate.size(), 1u);
  QWidget* widget = controller().renderer().widgetFor(*rate.front());
  ASSERT_NE(widget, nullptr);
  // The click goes to whatever widget really lies under the entry's centre, so anything covering
  // the entry would take it and fail the test. The point is mapped to the controller for childAt()
  // and from there to the target.
  const QPoint centre = widget->mapTo(&controller(), widget->rect().center());
  QWidget* target = controller().childAt(centre);
  ASSERT_NE(target, nullptr);
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&controller(), centre));
  ASSERT_TRUE(heard(1));
  EXPECT_EQ(desktop.opened, std::vector<std::string>{"https://apps.apple.com/app/id1234567890"});
}

TEST_F(DesktopLauncherTest, TheDesktopGetsTheNormalFormAndNeverARefusedAddress) {
  // Only the outcome is checked here. That neither address reached the desktop follows from the
  // last comparison, whose list has room for the https address alone.
  for (const char* refused : {"file:///etc/passwd", "mailto:a@example.com?attach=/etc/passwd"})
    EXPECT_EQ(platform::openOutside(refused).get(), platform::LaunchOutcome::refused) << refused;
  // Scheme and host become lower case, 443 goes as the default port of https, "a/.." cancels out
  // and the space becomes %20.
  auto opened = platform::openOutside("HTTPS://Example.com:443/a/../b c");
  ASSERT_TRUE(heard(1));
  EXPECT_EQ(opened.get(), platform::LaunchOutcome::opened);
  EXPECT_EQ(desktop.opened, std::vector<std::string>{"https://example.com/b%20c"});
}

}  // namespace
}  // namespace host

#include "desktop_launcher_test.moc"
