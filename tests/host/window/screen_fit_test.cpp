// The program's window on a real (offscreen) screen of the size this test program is built for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>

#include "engine/qt/view_controller.h"
#include "host/main_window.h"

namespace host {
namespace {

TEST(ScreenFit, TheFirstWindowFitsTheScreen) {
  static int argc = 1;
  static char name[] = "screen-fit-test";
  static char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(BF_SCREEN_WIDTH, BF_SCREEN_HEIGHT));
  // An empty place file: the first start.
  auto window = MainWindow::load(engine::ViewControllerOptions{.appLibrary = std::nullopt}, WindowPlaceStore(QString()));
  window->show();
  const QRect available = window->screen()->availableGeometry();
  EXPECT_TRUE(available.contains(window->frameGeometry())) << "the whole window, title bar included, is on the screen";
  EXPECT_LT(window->width(), 600);
  EXPECT_GT(window->height(), window->width());
  EXPECT_EQ(window->contentViewController().size(), window->size()) << "the content takes the whole window";
}

}  // namespace
}  // namespace host
