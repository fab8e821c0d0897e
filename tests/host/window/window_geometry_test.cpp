/*
 * Checks the window's placing twice: as plain arithmetic on made-up screens, then with a real
 * MainWindow closed and opened again. The arithmetic tests pass rectangles in and need no
 * QApplication; only the fixture calls app(). Its open() names the same ini file each time, and
 * through that file the place passes from one window to the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QScreen>
#include <filesystem>

#include "engine/qt/view_controller.h"
#include "host/main_window.h"
#include "host/window_geometry.h"

namespace host {
namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "window-test";
  static char* argv[] = {name, nullptr};
  // Qt reads this variable while the application is constructed, so it is set before that. A
  // platform chosen outside the test is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* instance = new QApplication(argc, argv);
  return *instance;
}

struct Screen {
  const char* name;
  // In desktop coordinates and without panels: a 32 pixel panel on top of 800 rows leaves 768 rows
  // starting at y 32.
  QRect available;
};

// Laptop screens with a panel, a wide one, and a small one.
const Screen kScreens[] = {
    {"1280x800 with a top panel", QRect(0, 32, 1280, 768)},
    {"1366x768 with a bottom panel", QRect(0, 0, 1366, 728)},
    {"1920x1080", QRect(0, 0, 1920, 1080)},
    {"800x600", QRect(0, 0, 800, 600)},
    {"second screen 1280x1024", QRect(1920, 0, 1280, 1024)},
};

TEST(WindowGeometry, FirstWindowIsPhoneShapedAndFitsTheScreenWithItsTitleBar) {
  for (const auto& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    const QRect first = WindowGeometry::first(screen.available);
    EXPECT_TRUE(screen.available.contains(first));
    // QRect's bottom() is the last row inside, so both sides count free rows. The gap above may be
    // at most one row larger than the gap below.
    EXPECT_LE(first.top() - screen.available.top(), screen.available.bottom() - first.bottom() + 1) << "room above for the title bar";
    EXPECT_LE(first.height() + WindowGeometry::frameAllowance, screen.available.height());
    EXPECT_LT(first.width(), 600) << "the root view lays it out as a phone";
    EXPECT_GT(first.height(), first.width());
    EXPECT_GE(first.width(), WindowGeometry::minimumFor(screen.available).width());
    EXPECT_GE(first.height(), WindowGeometry::minimumFor(screen.available).height());
  }
  EXPECT_EQ(WindowGeometry::first(QRect(0, 0, 1920, 1080)).size(), WindowGeometry::phoneSize) << "a tall screen gets the full phone size";
}

TEST(WindowGeometry, TheLastPlaceComesBackWhileItStillFitsTheScreen) {
  const QRect available(0, 0, 1366, 728);
  // The saved place is corrected as little as possible. At x 1200 a width of 400 would end at
  // 1600, past 1366, so x becomes 966 and the size stays. A height of 900 is cut to leave the
  // frame allowance, and a size of 100 by 100 grows from its own corner. A place starting at x
  // 2500 touches nothing of this screen and counts as not saved.
  struct Case {
    const char* what;
    std::optional<QRect> saved;
    QRect expected;
  } cases[] = {
      {"nothing saved", std::nullopt, WindowGeometry::first(available)},
      {"inside the screen", QRect(100, 50, 500, 600), QRect(100, 50, 500, 600)},
      {"hanging off the right edge", QRect(1200, 50, 400, 600), QRect(1366 - 400, 50, 400, 600)},
      {"taller than the screen", QRect(0, 0, 420, 900), QRect(0, 0, 420, 728 - WindowGeometry::frameAllowance)},
      {"on a screen that is gone", QRect(2500, 100, 420, 700), WindowGeometry::first(available)},
      {"smaller than the minimum", QRect(10, 10, 100, 100), QRect(QPoint(10, 10), WindowGeometry::minimumSize)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WindowGeometry::opening(available, c.saved), c.expected);
  }
}

class MainWindowPlace : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    // The process id keeps test processes running side by side out of each other's file.
    file = std::filesystem::temp_directory_path() / ("bf-window-" + std::to_string(::getpid()) + ".ini");
    // A leftover file would give the first window a saved place, and the test expects the
    // first-start geometry.
    std::filesystem::remove(file);
  }
  void TearDown() override { std::filesystem::remove(file); }

  std::unique_ptr<MainWindow> open() {
    return MainWindow::load(engine::ViewControllerOptions{.appLibrary = std::nullopt},
                            WindowPlaceStore(QString::fromStdString(file.string())));
  }
  std::filesystem::path file;
};

TEST_F(MainWindowPlace, OpensInsideTheScreenAndReturnsWhereItWasClosed) {
  auto window = open();
  const QRect available = window->screen()->availableGeometry();
  EXPECT_EQ(window->geometry(), WindowGeometry::first(available));
  EXPECT_EQ(window->minimumSize(), WindowGeometry::minimumFor(available));

  window->show();
  // Lies well inside the screen, with 70 rows free below it, so reopening has no reason to correct
  // it.
  const QRect moved(available.left() + 20, available.top() + 30, 380, available.height() - 100);
  window->setGeometry(moved);
  window->close();
  // The first window is gone before the second loads, which leaves the file as the source of the
  // place.
  window.reset();

  auto again = open();
  EXPECT_EQ(again->geometry(), moved);
}

}  // namespace
}  // namespace host
