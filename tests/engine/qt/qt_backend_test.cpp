#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <filesystem>

#include "engine/qt/renderer.h"
#include "engine/qt/view_controller.h"
#include "engine/testing/finder.h"
#include "engine/views/app_lifecycle.h"
#include "engine/views/stateless_view.h"
#include "engine/views/theme.h"
#include "engine/widgets/widgets.h"
#include "tests/engine/qt/qt_test_app.h"
#include "tests/engine/qt/solid_view_factory.h"

namespace engine {
namespace {

constexpr Color kBoxColor = 0xFFE53935;

// A window with the backend and no application library; the test shows views directly.
class QtBackend : public ::testing::Test {
 protected:
  QtBackend() {
    testing::qtTestApp();
    controller = std::make_unique<ViewController>(ViewControllerOptions{.appLibrary = std::nullopt});
    controller->resize(400, 700);
    controller->show();
  }

  void show(ViewRef view) {
    controller->setRootView(std::move(view));
    frame();
  }
  // Runs what the loop has and draws a frame, as the window would.
  void frame() {
    QCoreApplication::processEvents();
    controller->renderFrame();
    QCoreApplication::processEvents();
  }
  QImage grab() { return controller->grab().toImage(); }

  std::unique_ptr<ViewController> controller;
};

ViewRef sampleScreen(TextEditingController& field) {
  return Column({
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .children = {
          Container({.height = 60,
                     .margin = EdgeInsets::all(10),
                     .decoration = BoxDecoration{.color = kBoxColor, .borderRadius = BorderRadius::circular(6)},
                     .child = Center(Text("Hello"))}),
          TextField({.controller = &field, .decoration = {.hintText = "Name"}}),
          Expanded({.child = ListView::builder(1000, [](BuildContext&, int i) -> ViewRef { return Text("Row " + std::to_string(i)); },
                                               {}, 40.0)}),
          SizedBox({.height = 100, .child = PlatformView("solid")}),
      }});
}

TEST_F(QtBackend, SampleScreenShowsBoxTextFieldListAndNativeView) {
  int nativeViews = 0;
  testing::registerSolidViewFactory(controller->platformViews(), "solid", QColor(0, 200, 0), &nativeViews);
  TextEditingController field;
  show(sampleScreen(field));

  const QImage image = grab();
  const auto png = std::filesystem::path(BF_TEST_OUTPUT_DIR) / "sample_screen.png";
  ASSERT_TRUE(image.save(QString::fromStdString(png.string())));
  ASSERT_TRUE(std::filesystem::file_size(png) > 0);

  // The decorated box sits inside its 10-pixel margin; outside it the window's white shows.
  EXPECT_EQ(image.pixelColor(30, 25), QColor::fromRgba(kBoxColor.argb));
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
  // The native view fills the bottom 100 pixels.
  EXPECT_EQ(nativeViews, 1);
  EXPECT_EQ(image.pixelColor(200, 650), QColor(0, 200, 0));
  // The list built only what is near its viewport.
  EXPECT_LT(controller->renderer().nodeCount(), 200u);

  // Typing into the native field reaches the engine's controller.
  auto* edit = controller->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->placeholderText(), "Name");
  edit->setFocus();
  QTest::keyClicks(edit, "Asha");
  frame();
  EXPECT_EQ(field.text(), "Asha");
  // And the engine's text comes back into the field.
  field.setText("Ravi");
  frame();
  EXPECT_EQ(edit->text(), "Ravi");
}

TEST_F(QtBackend, ObscuredFieldHidesItsText) {
  show(TextField({.obscureText = true}));
  auto* edit = controller->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
}

TEST_F(QtBackend, RebuildingALongListUpdatesRowsInPlace) {
  ValueNotifier<int> generation(0);
  show(ValueListenableBuilder<int>(generation, [](BuildContext&, const int& g) -> ViewRef {
    return ListView::builder(5000, [g](BuildContext&, int i) -> ViewRef { return Text("Row " + std::to_string(i) + " v" + std::to_string(g)); },
                             {}, 30.0);
  }));
  const int before = controller->renderer().widgetsCreated();
  generation.setValue(1);
  frame();
  EXPECT_EQ(controller->renderer().widgetsCreated(), before);
  EXPECT_FALSE(find::text("Row 3 v1").evaluate(controller->owner().root()).empty());

  // Scrolling builds the rows coming into view, not the whole list.
  auto* scroll = static_cast<ScrollViewElement*>(find::byType<ListView>().evaluate(controller->owner().root()).front());
  scroll->controller().jumpTo(30.0 * 2000);
  frame();
  EXPECT_FALSE(find::text("Row 2005 v1").evaluate(controller->owner().root()).empty());
  EXPECT_LT(controller->renderer().widgetsCreated() - before, 100);
  EXPECT_LT(controller->renderer().nodeCount(), 200u);
}

// A reversed list (a chat) has item 0 at the bottom and offset 0 there; a short one sits
// against the bottom, and scrolling on brings the later items down from the top.
TEST_F(QtBackend, AReversedListStartsAtTheBottom) {
  auto rowTop = [&](const std::string& label) {
    QWidget* row = controller->renderer().widgetFor(*find::text(label).evaluate(controller->owner().root()).front());
    return row->mapTo(controller.get(), QPoint(0, 0)).y();
  };
  show(ListView::builder(3, [](BuildContext&, int i) -> ViewRef { return Text("Row " + std::to_string(i)); },
                         {.reverse = true}, 40.0));
  EXPECT_GT(rowTop("Row 0"), rowTop("Row 1"));
  EXPECT_GE(rowTop("Row 0"), 700 - 40 - 2) << "the first row at the bottom of the window";

  show(ListView::builder(100, [](BuildContext&, int i) -> ViewRef { return Text("Long " + std::to_string(i)); },
                         {.reverse = true}, 40.0));
  EXPECT_GE(rowTop("Long 0"), 700 - 40 - 2);
  auto* scroll = static_cast<ScrollViewElement*>(find::byType<ListView>().evaluate(controller->owner().root()).front());
  scroll->controller().jumpTo(40.0 * 50);
  frame();
  EXPECT_GE(rowTop("Long 50"), 700 - 40 - 2) << "offset 50 rows shows row 50 at the bottom";
  EXPECT_GT(rowTop("Long 50"), rowTop("Long 51"));
}

TEST_F(QtBackend, TapOnAButtonReachesItsHandler) {
  int taps = 0;
  show(Center(ElevatedButton({.onPressed = [&] { ++taps; }, .child = Text("Go")})));
  // The click goes to the widget under the pointer (the button's label), as a real one would.
  QWidget* target = controller->childAt(200, 350);
  ASSERT_NE(target, nullptr);
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(controller.get(), QPoint(200, 350)));
  EXPECT_EQ(taps, 1);
}

TEST_F(QtBackend, WindowSizeReachesMediaQueryAndHidingPauses) {
  Size seen{};
  show(Builder([&](BuildContext& context) -> ViewRef {
    seen = MediaQuery::of(context).size;
    return SizedBox();
  }));
  EXPECT_EQ(seen, (Size{400, 700}));
  controller->resize(500, 600);
  frame();
  EXPECT_EQ(seen, (Size{500, 600}));
  controller->hide();
  EXPECT_EQ(controller->owner().service<AppLifecycle>().state(), AppLifecycleState::paused);
}

TEST(ViewControllerStart, MissingApplicationLibraryIsAClearError) {
  testing::qtTestApp();
  try {
    ViewController controller(ViewControllerOptions{.appLibrary = "/nonexistent/libApp.so"});
    FAIL() << "the controller started without its library";
  } catch (const EngineStartError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/libApp.so"), std::string::npos);
  }
}

TEST_F(QtBackend, StartUpWorkWaitsForTheFirstPaintedFrame) {
  std::vector<std::string> order;
  controller->setFirstFrameCallback([&] { order.push_back("first frame"); });
  controller->afterFirstFrame([&] { order.push_back("start-up work"); });
  controller->setRootView(Text("Hello"));
  QCoreApplication::processEvents();
  controller->renderFrame();
  EXPECT_TRUE(order.empty()) << "built, not yet painted";

  controller->repaint();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (order.size() < 2 && std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(order, (std::vector<std::string>{"first frame", "start-up work"}));

  // Asked for once the window has shown: on the loop's next turn, not within the call.
  controller->afterFirstFrame([&] { order.push_back("late work"); });
  EXPECT_EQ(order.size(), 2u);
  while (order.size() < 3 && std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(order.back(), "late work");
}

}  // namespace
}  // namespace engine
