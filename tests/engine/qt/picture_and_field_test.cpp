// Network pictures through the installed loader, and the outlined text field, in a real
// (offscreen) window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <map>

#include "engine/qt/native_widgets.h"
#include "engine/qt/renderer.h"
#include "engine/qt/view_controller.h"
#include "engine/testing/finder.h"
#include "engine/widgets/image_loader.h"
#include "engine/widgets/widgets.h"
#include "tests/engine/qt/qt_test_app.h"

namespace engine {
namespace {

// The tests drive a real window and read back its pixels, its native widgets and the requests made
// for pictures. The fixture installs a loader that records each request and answers with a future
// the test completes later, so a test decides when a picture arrives or fails. After a view is
// shown, one frame is drawn at once; decoding takes longer and is awaited by drawing frames until
// a condition holds. The field and scrolling tests use the same window without loading anything.
constexpr Color kPlaceholder = 0xFF1565C0;
// Differs from the placeholder and from the red test pictures, so a single pixel tells which of
// the three is on screen.
constexpr Color kErrorView = 0xFF2E7D32;

// PNG loses nothing, so the tests can compare the decoded colour exactly. The string carries its
// length and may hold zero bytes.
std::string pngOf(QSize size, QColor color) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

QColor qcolor(Color c) { return QColor::fromRgba(c.argb); }

class PictureAndFieldTest : public ::testing::Test {
 protected:
  PictureAndFieldTest() {
    // The application object must exist before the controller, because Qt allows no widget without
    // one.
    testing::qtTestApp();
    controller = std::make_unique<ViewController>(ViewControllerOptions{.appLibrary = std::nullopt});
    controller->resize(400, 700);
    controller->show();
    // The first request for an address creates its entry in pending, and the test completes that
    // same entry to deliver the bytes. The loader captures this fixture, so it must not outlive
    // it.
    installNetworkImageLoader([this](std::string url, std::vector<std::pair<std::string, std::string>> headers) {
      asked.push_back(url);
      askedHeaders = std::move(headers);
      return pending[url].future();
    });
  }
  // An empty loader replaces the one that captured this fixture. The destructor's body runs before
  // the members are destroyed, so the maps and lists are still alive at that point.
  ~PictureAndFieldTest() override { installNetworkImageLoader({}); }

  void show(ViewRef view) {
    controller->setRootView(std::move(view));
    frame();
  }
  // Events are handled before the frame so that queued work is part of it, and again afterwards
  // for what the frame itself has posted.
  void frame() {
    QCoreApplication::processEvents();
    controller->renderFrame();
    QCoreApplication::processEvents();
  }
  // Renders the whole window afresh on each call, so it shows the present state and not an earlier
  // grab.
  QColor pixel(int x, int y) { return controller->grab().toImage().pixelColor(x, y); }
  // Waits, in real time, for the decoding worker and the frame that follows it.
  bool frameUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    // The condition is tested first, so one that already holds returns without drawing. After 5
    // seconds the result is false, which lets the caller's assertion fail instead of hanging the
    // run.
    while (!done()) {
      if (timer.elapsed() > 5000) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      controller->renderFrame();
    }
    return true;
  }
  ViewRef picture(const std::string& url) {
    // The picture fills 200 × 150 at the top left, so (100, 75) is its centre, and the fill fit
    // leaves no bare edges whatever the picture's own shape.
    return Align({.alignment = Alignments::topLeft,
                  .child = Image::network(url, {.width = 200,
                                                .height = 150,
                                                .fit = BoxFit::fill,
                                                .placeholder = Container({.color = kPlaceholder}),
                                                .errorView = Container({.color = kErrorView}),
                                                .headers = {{"Referer", "https://brightfen.test"}},
                                                .cacheWidth = 800,
                                                .cacheHeight = 600})});
  }
  // Decoded pictures are kept for the process: each test has addresses of its own.
  std::string address(const std::string& name) const { return "https://cdn.test/" + std::to_string(run) + "/" + name; }
  NetworkPicture& shownPicture() {
    // Expects an image in the current view that already has its widget; neither lookup is checked
    // here.
    Element* image = find::byType<Image>().evaluate(controller->owner().root()).front();
    return NetworkPicture::of(*controller->renderer().widgetFor(*image));
  }

  // GoogleTest builds a new fixture for each test, so this shared count goes up once per test and
  // gives each its own number.
  static inline int runs = 0;
  const int run = ++runs;
  std::unique_ptr<ViewController> controller;
  std::map<std::string, Completer<std::string>> pending;
  std::vector<std::string> asked;
  std::vector<std::pair<std::string, std::string>> askedHeaders;
};

TEST_F(PictureAndFieldTest, ANetworkPictureShowsItsPlaceholderThenArrivesScaledDown) {
  show(picture(address("banner.png")));
  EXPECT_EQ(pixel(100, 75), qcolor(kPlaceholder));
  // Asserted, not just expected, because the next line reads the first header and the rest relies
  // on this one request.
  ASSERT_EQ(asked, std::vector<std::string>{address("banner.png")});
  EXPECT_EQ(askedHeaders.at(0).second, "https://brightfen.test");

  // The limits allow factors of 800 / 1600 = 0.5 and 600 / 1000 = 0.6. The smaller one wins and
  // gives 800 × 500; with 0.6 the width would be 960, over the limit.
  pending[address("banner.png")].complete(pngOf({1600, 1000}, Qt::red));
  ASSERT_TRUE(frameUntil([&] { return pixel(100, 75) == QColor(Qt::red); }));
  // Kept at most 800 × 600, at the picture's own aspect ratio.
  EXPECT_EQ(shownPicture().picture().size(), QSize(800, 500));

  // The same address elsewhere is decoded once and shown at once.
  show(Column({.children = {SizedBox({.height = 300}), picture(address("banner.png"))}}));
  // The spacer of 300 moves the centre from 75 to 375. There is no waiting here: the picture has
  // to be red in the very first frame.
  EXPECT_EQ(pixel(100, 375), QColor(Qt::red));
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(PictureAndFieldTest, TheOldPictureStaysWhileANewAddressLoadsAndAFailureShowsTheErrorView) {
  show(picture(address("one.png")));
  pending[address("one.png")].complete(pngOf({40, 30}, Qt::red));
  ASSERT_TRUE(frameUntil([&] { return pixel(100, 75) == QColor(Qt::red); }));

  show(picture(address("two.png")));
  // The second address has not been answered yet, so red can only be the first picture; the
  // placeholder must not come back in between.
  EXPECT_EQ(pixel(100, 75), QColor(Qt::red));
  pending[address("two.png")].completeError(std::runtime_error("HTTP 404"));
  ASSERT_TRUE(frameUntil([&] { return pixel(100, 75) == qcolor(kErrorView); }));
  EXPECT_EQ(shownPicture().status(), NetworkPicture::Status::failed);
}

TEST_F(PictureAndFieldTest, TheFieldDrawsItsHintAndErrorAndTheOutlineOfItsState) {
  // All three outlines are one pixel wide and differ only in colour, so one pixel on the edge
  // names the state.
  const BorderSide enabled{.color = 0xFFD4D4D4, .width = 1}, focused{.color = 0xFF843CD3, .width = 1},
      error{.color = Colors::red, .width = 1};
  FocusNode focus;
  auto field = [&](std::optional<std::string> errorText) -> ViewRef {
    return Align({.alignment = Alignments::topLeft,
                  .child = SizedBox({.width = 300,
                                     .child = TextField({.focusNode = &focus,
                                                         .decoration = {.hintText = "Mobile number",
                                                                        .hintStyle = TextStyle{.color = Colors::grey, .fontSize = 15},
                                                                        .errorText = errorText,
                                                                        .enabledBorder = enabled,
                                                                        .focusedBorder = focused,
                                                                        .errorBorder = error,
                                                                        .borderRadius = BorderRadius::circular(8)}})})});
  };
  show(field(std::nullopt));
  auto* input = controller->findChild<QLineEdit*>();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->placeholderText(), "Mobile number");
  EXPECT_EQ(input->palette().color(QPalette::PlaceholderText), qcolor(Colors::grey));
  EXPECT_FALSE(input->hasFrame());
  // The geometry is relative to the parent, so the parent's place in the window is added: an edit
  // at (2, 3) in a parent at (10, 20) starts at (12, 23).
  const QRect box = input->geometry().translated(input->parentWidget()->mapTo(controller.get(), QPoint()));
  // Halfway down, the left edge is straight and clear of the rounded corners. The box is measured
  // once and reused, so the field must stay in place through the later states.
  const int midY = box.center().y();
  EXPECT_EQ(pixel(box.left(), midY), qcolor(enabled.color));

  focus.requestFocus();
  frame();
  EXPECT_EQ(pixel(box.left(), midY), qcolor(focused.color));

  // Nothing has taken the focus away, so the error colour must win over the focused one.
  show(field("Enter a 10-digit number"));
  EXPECT_EQ(pixel(box.left(), midY), qcolor(error.color));
  // The message sits under the field in the error colour.
  Element* message = find::text("Enter a 10-digit number").evaluate(controller->owner().root()).front();
  QWidget* shown = controller->renderer().widgetFor(*message);
  ASSERT_NE(shown, nullptr);
  EXPECT_GE(shown->mapTo(controller.get(), QPoint()).y(), box.bottom());
  // Grabs the message alone, so the red outline of the field cannot be taken for red text.
  const QImage text = shown->grab().toImage();
  bool red = false;
  for (int x = 0; x < text.width() && !red; ++x)
    for (int y = 0; y < text.height() && !red; ++y) {
      const QColor c = text.pixelColor(x, y);
      // Smoothed glyphs are mostly blends, so a strong red is enough: (244, 67, 54) counts, a pale
      // edge such as (250, 160, 155) does not.
      red = c.red() > 150 && c.green() < 90 && c.blue() < 90;
    }
  EXPECT_TRUE(red);
}

TEST_F(PictureAndFieldTest, EnsureVisibleScrollsToWhereTheLayoutPutTheField) {
  ScrollController scroll;
  // The spacer below gives the view room to scroll: without it the content would end just under
  // the field, and an offset of 1000 could not be reached in a window 700 high.
  show(SingleChildScrollView(Column({.children = {SizedBox({.height = 1000}), TextField(), SizedBox({.height = 1000})}}),
                             {.controller = &scroll}));
  Element* field = find::byType<TextField>().evaluate(controller->owner().root()).front();
  ensureVisible(*field).ignore();
  frame();
  EXPECT_DOUBLE_EQ(scroll.offset(), 1000);
  // The offset is only a number; this checks that the native field has really moved to the top of
  // the window.
  EXPECT_EQ(controller->findChild<QLineEdit*>()->mapTo(controller.get(), QPoint()).y(), 0);
}

}  // namespace
}  // namespace engine
