#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <filesystem>

#include "app/api/network_helper.h"
#include "app/blocs/authentication/authentication_bloc.h"
#include "app/screens/home/home.h"
#include "app/screens/home/home_start_up.h"
#include "app/storage/local_repo.h"
#include "engine/nav/application.h"
#include "engine/qt/renderer.h"
#include "engine/qt/view_controller.h"
#include "engine/testing/finder.h"
#include "engine/views/provider.h"
#include "engine/widgets/widgets.h"
#include "tests/app/config/test_edition.h"
#include "tests/engine/qt/qt_test_app.h"

namespace app::testing {
namespace {

using namespace engine;

// The home shell in a real (offscreen) window, with its services left out.
class HomeScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::qtTestApp();
    dataHome = std::filesystem::temp_directory_path() / ("bf-home-shot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataHome);
    std::filesystem::create_directories(dataHome);
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    freshBrightfenConfig();
    auto idle = [](auto&&...) { return Future<void>::ready(); };
    setHomeStartStepsForTesting(HomeStartSteps{idle, idle, idle, idle, idle, idle, idle});
    controller = std::make_unique<ViewController>(ViewControllerOptions{.appLibrary = std::nullopt});
    controller->resize(400, 800);
    controller->show();
  }

  void TearDown() override {
    auto settled = storage::LocalRepo::settle();
    for (int i = 0; i < 2000 && !settled.isReady(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    controller.reset();
    storage::LocalRepo::closeSharedStore();
    setHomeStartStepsForTesting(std::nullopt);
    FlavorConfig::resetForTesting();
    std::filesystem::remove_all(dataHome);
  }

  void frame() {
    QCoreApplication::processEvents();
    controller->renderFrame();
    QCoreApplication::processEvents();
  }

  QRect placeOf(const Element& element) {
    QWidget* widget = controller->renderer().widgetFor(element);
    if (!widget) return {};
    return QRect(widget->mapTo(controller.get(), QPoint(0, 0)), widget->size());
  }

  std::filesystem::path dataHome;
  std::unique_ptr<ViewController> controller;
};

bool hasInk(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y) != QColor(Qt::white)) return true;
  return false;
}

TEST_F(HomeScreenshot, BottomBarDrawsFiveLabelsSideBySideAtTheBottom) {
  controller->setRootView(BlocProvider<AuthenticationBloc>(
      {.create = [](BuildContext&) { return std::make_shared<AuthenticationBloc>(NetworkHelper()); },
       .child = Application({.home = Home()})}));
  frame();
  frame();
  const QImage image = controller->grab().toImage();
  ASSERT_TRUE(image.save(QString::fromStdString((std::filesystem::path(BF_TEST_OUTPUT_DIR) / "home_shell.png").string())));

  auto labels = descendantOf(find::byKey(ValueKey<std::string>("home-bottom-bar")), find::byType<Text>()).evaluate(controller->owner().root());
  ASSERT_EQ(labels.size(), 5u);
  const QRect panel = placeOf(*find::byKey(ValueKey<std::string>("home-bottom-panel")).evaluate(controller->owner().root()).front());
  EXPECT_EQ(panel.height(), 120);
  EXPECT_EQ(panel.bottom(), image.height() - 1);
  int previousRight = -1;
  for (Element* label : labels) {
    const QRect place = placeOf(*label);
    SCOPED_TRACE(*shownText(*label));
    ASSERT_FALSE(place.isEmpty());
    EXPECT_TRUE(panel.contains(place));
    EXPECT_GT(place.left(), previousRight);  // side by side, in order, not overlapping
    EXPECT_TRUE(hasInk(image, place));       // the label is painted
    previousRight = place.right();
  }
}

}  // namespace
}  // namespace app::testing
