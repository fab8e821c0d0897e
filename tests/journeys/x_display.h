#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/journeys/child_process.h"

struct _XDisplay;

namespace journeys {

// A private X server of a laptop's screen size (no window manager), and the input a person's
// mouse and keyboard would send through it (XTest).
class XDisplay {
 public:
  static constexpr int kWidth = 1280, kHeight = 800;

  // Starts Xvfb on a free display number (it says which on a pipe); its output goes to `log`.
  explicit XDisplay(const std::filesystem::path& log);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  // ":N", for the programs started on it.
  const std::string& name() const { return name_; }

  void moveTo(QPoint at);
  void click(QPoint at, int button = 1);
  void press(QPoint at);
  void release(QPoint at);
  // Wheel notches at `at` (positive: away from the student, as scrolling up); with Control held.
  void wheel(QPoint at, int notches, bool control = false);
  // Types the text key by key (Latin letters, digits and the printable ASCII signs).
  void type(const std::string& text);
  // One key by its X name ("Return", "Escape", "Tab", "Left", "space", "F"), with modifiers
  // held ("Control_L", "Shift_L"). Qt takes a release followed at once by a press of the
  // same key for auto-repeat, and the app ignores a repeated Escape: a second press of a key
  // must wait for what the first one does.
  void key(const std::string& name, const std::vector<std::string>& held = {});
  // Hands the keyboard to the window, as a window manager does when a window is clicked.
  void focus(unsigned long window);

  // What the screen shows in `rect` (the whole screen by default).
  QImage grab(QRect rect = QRect(0, 0, kWidth, kHeight)) const;

 private:
  void sync() const;
  unsigned keycode(unsigned long keysym, bool& shifted) const;

  ChildProcess server_;
  std::string name_;
  _XDisplay* display_ = nullptr;
};

}  // namespace journeys
