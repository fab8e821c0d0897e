/*
 * Puts views into a real Qt window and gives the parity rows ways to draw frames, let time pass,
 * find widgets, click and read pixels. A row sets a view with show(), which draws a frame, and
 * then inspects the grabbed image or the widgets behind the elements. Time comes either from a
 * fake clock or from Qt's own loop, as chosen at construction. The two parameterised tests at the
 * end run the draw and input halves of each row, each in a window of its own.
 */
#include "tests/engine/qt/parity_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <cstdlib>

#include "engine/qt/renderer.h"
#include "engine/widgets/layout.h"
#include "tests/engine/qt/qt_test_app.h"

namespace engine::parity {

ParityWindow::ParityWindow(QSize size, bool fakeClock) {
  testing::qtTestApp();
  // The clock is made before the controller, so the controller is created with the fake loop
  // already in place.
  if (fakeClock) clock_ = std::make_unique<FakeEventLoop>();
  controller_ = std::make_unique<ViewController>(ViewControllerOptions{.appLibrary = std::nullopt});
  controller_->resize(size);
  controller_->show();
}

// Takes the controller down while the fake clock still exists. The clock is declared first, so the
// members' own destruction order would agree.
ParityWindow::~ParityWindow() { controller_.reset(); }

// Needs a window built with fakeClock, as there is no clock to advance otherwise.
void ParityWindow::advance(Duration by) {
  clock_->advance(by);
  frame();
}

void ParityWindow::show(ViewRef view) {
  controller_->setRootView(std::move(view));
  frame();
}

// Due work on the fake loop and pending Qt events go first, so their changes are part of this
// frame. The second round of events delivers what rendering has posted.
void ParityWindow::frame() {
  if (clock_) clock_->runUntilIdle();
  QCoreApplication::processEvents();
  controller_->renderFrame();
  QCoreApplication::processEvents();
}

// Tests the condition before the time, so one that already holds returns true without a frame. It
// turns Qt's loop only, in slices of at most 10 ms, and leaves the fake clock alone.
bool ParityWindow::frameUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    controller_->renderFrame();
  }
  return true;
}

QImage ParityWindow::grab() { return controller_->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

// Insists on exactly one match; with none or several it throws, naming the count and dumping the
// tree so a failed row explains itself.
Element& ParityWindow::element(const Finder& finder) const {
  auto found = finder.evaluate(root());
  if (found.size() != 1)
    throw std::runtime_error(finder.description() + " finds " + std::to_string(found.size()) + " elements\n" + dumpTree(root()));
  return *found.front();
}

// Searches depth first, parent before children, and returns the first widget it meets, or null if
// none is drawn. Elements without a widget of their own thus stand for the first one below them.
QWidget* ParityWindow::widgetOf(const Finder& finder) const {
  std::function<QWidget*(Element&)> below = [&](Element& e) -> QWidget* {
    if (QWidget* w = controller_->renderer().widgetFor(e)) return w;
    QWidget* found = nullptr;
    e.visitShownChildren([&](Element& child) {
      if (!found) found = below(child);
    });
    return found;
  };
  return below(element(finder));
}

QRect ParityWindow::rectOf(const Finder& finder) const {
  QWidget* w = widgetOf(finder);
  if (!w) throw std::runtime_error(finder.description() + " has no widget");
  return QRect(w->mapTo(controller_.get(), QPoint(0, 0)), w->size());
}

void ParityWindow::click(QPoint at) {
  QWidget* target = controller_->childAt(at);
  // Where no child widget covers the point, the click goes to the window itself. The position is
  // then translated, since Qt expects it in the target's coordinates.
  if (!target) target = controller_.get();
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(controller_.get(), at));
  frame();
}

ViewRef topLeft(ViewRef child) { return Align({.alignment = Alignments::topLeft, .child = std::move(child)}); }

int pixelsNear(const QImage& image, const QRect& area, QColor color, int tolerance) {
  int count = 0;
  // Clips the area so that pixels outside the image are never read; an area wholly outside counts
  // 0. QRect's bottom and right are the last row and column inside, hence the <= in both loops.
  // Alpha is not compared.
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - color.red()) <= tolerance && std::abs(c.green() - color.green()) <= tolerance &&
          std::abs(c.blue() - color.blue()) <= tolerance)
        ++count;
    }
  return count;
}

std::string parityRowName(const ::testing::TestParamInfo<ParityRow>& info) {
  std::string name;
  // GoogleTest accepts only letters, digits and underscores in these names, so "a b" becomes
  // "a_b". Two rows that differ only in other characters would end up with the same name. The cast
  // keeps negative char values away from isalnum, where they are undefined.
  for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

TEST_P(Parity, DrawsAsSpecified) {
  ParityWindow window({400, 700}, GetParam().fakeClock);
  GetParam().draws(window);
}

TEST_P(Parity, Reacts) {
  // An empty function marks a row without input; the skip returns before a window is made.
  if (!GetParam().reacts) GTEST_SKIP() << GetParam().name << " takes no input";
  ParityWindow window({400, 700}, GetParam().fakeClock);
  GetParam().reacts(window);
}

}  // namespace engine::parity
