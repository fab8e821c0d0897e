#pragma once

// The backend parity table: each row shows one primitive of engine/widgets in a real Qt window
// (offscreen), checks that it draws as specified and, where it takes input, that real Qt mouse
// and key events reach it. Rows live in files by concern; each file adds its rows with
//   INSTANTIATE_TEST_SUITE_P(<Concern>, Parity, ::testing::ValuesIn(<rows>()), parityRowName);

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/fake_event_loop.h"
#include "engine/qt/view_controller.h"
#include "engine/testing/finder.h"

class QWidget;

namespace engine::parity {

// The colours the rows paint with, told apart on screen by hue.
constexpr Color kRed = 0xFFE53935, kGreen = 0xFF43A047, kBlue = 0xFF1E88E5;

// A window with the backend and no application library; rows show their views in it.
class ParityWindow {
 public:
  // On the fake clock, time moves only by advance(); otherwise the window runs on Qt's loop.
  explicit ParityWindow(QSize size = {400, 700}, bool fakeClock = false);
  ~ParityWindow();

  ViewController& controller() { return *controller_; }
  Element* root() const { return controller_->owner().root(); }

  void show(ViewRef view);
  // Moves the fake clock (timers and animations with it) and draws a frame.
  void advance(Duration by);
  // Runs what the loop has and draws a frame, as the window would.
  void frame();
  // Frames until `done`, in real time (for work on other threads or Qt's own queues); false after
  // `timeoutMs`.
  bool frameUntil(const std::function<bool()>& done, int timeoutMs = 10000);

  QImage grab();
  Element& element(const Finder& finder) const;
  // The widget drawn for the element `finder` finds (or the first one below it).
  QWidget* widgetOf(const Finder& finder) const;
  // Where that widget is, in window coordinates.
  QRect rectOf(const Finder& finder) const;

  // A real left click at `at` (window coordinates), delivered to the widget under it.
  void click(QPoint at);
  void click(const Finder& finder) { click(rectOf(finder).center()); }

 private:
  std::unique_ptr<FakeEventLoop> clock_;
  std::unique_ptr<ViewController> controller_;
};

// How many pixels of `image` inside `area` are within `tolerance` of `color` on every channel.
int pixelsNear(const QImage& image, const QRect& area, QColor color, int tolerance = 24);
inline QColor qcolor(Color c) { return QColor::fromRgba(c.argb); }
// `child` at its own size in the top left corner of the row.
ViewRef topLeft(ViewRef child);

struct ParityRow {
  std::string name;  // the primitive, and the case when a primitive has several rows
  std::function<void(ParityWindow&)> draws;
  std::function<void(ParityWindow&)> reacts;  // none: the primitive takes no input
  bool fakeClock = false;                     // animations: the window runs on the fake clock
};

// Test names and failure reports show the row by its name.
inline void PrintTo(const ParityRow& row, std::ostream* out) { *out << row.name; }

class Parity : public ::testing::TestWithParam<ParityRow> {};

std::string parityRowName(const ::testing::TestParamInfo<ParityRow>& info);

}  // namespace engine::parity
