/*
 * Runs a virtual X server and acts as its user: pointer and keyboard input is faked through the
 * XTest extension, and pixels are read back from the root window. The constructor starts Xvfb,
 * learns the display's name over a pipe and opens the one connection that the methods share. Input
 * is synced with the server, so it has been processed there when a call returns; the program under
 * test may still be reacting to it.
 */
#include "tests/journeys/x_display.h"

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace journeys {

namespace {

// Bounds each wait for a byte, not the whole reading of the number.
constexpr int kStartLimitMs = 30'000;

// A request about a window that has gone or is not yet mapped is not the harness's end: Xlib's
// default handler would end the process.
int ignoreError(Display*, XErrorEvent*) { return 0; }

// Xvfb writes its display number, then a newline, on the given descriptor once it accepts clients.
std::string readDisplayNumber(int fd) {
  std::string number;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kStartLimitMs) <= 0) throw std::runtime_error("Xvfb did not say its display in time");
    char c = 0;
    // End of file shows up here only once no write end is open, which is why the constructor
    // closes its own copy before reading.
    if (::read(fd, &c, 1) != 1) throw std::runtime_error("Xvfb ended before it said its display");
    if (c == '\n') return number;
    number += c;
  }
}

}  // namespace

XDisplay::XDisplay(const std::filesystem::path& log) {
  int ends[2];
  if (::pipe(ends) != 0) throw std::runtime_error("no pipe for Xvfb");
  // The depth of 24 matters to grab(), which takes pixel values as red, green and blue bytes.
  const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
  // With -displayfd the server picks a free display number itself, so parallel runs do not compete
  // for one.
  server_.start({"/usr/bin/Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", size, "-nolisten", "tcp", "-noreset"}, {},
                log, ends[1]);
  ::close(ends[1]);
  try {
    name_ = ":" + readDisplayNumber(ends[0]);
  } catch (...) {
    ::close(ends[0]);
    throw;
  }
  ::close(ends[0]);
  XSetErrorHandler(ignoreError);
  display_ = XOpenDisplay(name_.c_str());
  if (!display_) throw std::runtime_error("cannot open the display " + name_);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) throw std::runtime_error("the X server has no XTest");
}

XDisplay::~XDisplay() {
  // Closing still talks to the server, so it comes first: a lost connection goes to Xlib's I/O
  // error handler, which ignoreError does not replace and which ends the process.
  if (display_) XCloseDisplay(display_);
  server_.stop();
}

void XDisplay::sync() const { XSync(display_, False); }

void XDisplay::moveTo(QPoint at) {
  XTestFakeMotionEvent(display_, 0, at.x(), at.y(), CurrentTime);
  sync();
}

void XDisplay::press(QPoint at) {
  moveTo(at);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  sync();
}

// The move comes before the button goes up, so press(a) followed by release(b) is a drag from a to
// b.
void XDisplay::release(QPoint at) {
  moveTo(at);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  sync();
}

void XDisplay::click(QPoint at, int button) {
  moveTo(at);
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
  sync();
}

void XDisplay::wheel(QPoint at, int notches, bool control) {
  moveTo(at);
  const KeyCode ctrl = XKeysymToKeycode(display_, XK_Control_L);
  if (control) XTestFakeKeyEvent(display_, ctrl, True, CurrentTime);
  // Buttons 4 and 5 are the wheel's turns away from and towards the student.
  const unsigned button = notches > 0 ? 4 : 5;
  // A count of -3 gives three press-and-release pairs of button 5; 0 only moves the pointer.
  for (int i = 0; i < std::abs(notches); ++i) {
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
  }
  if (control) XTestFakeKeyEvent(display_, ctrl, False, CurrentTime);
  sync();
}

unsigned XDisplay::keycode(unsigned long keysym, bool& shifted) const {
  const KeyCode code = XKeysymToKeycode(display_, keysym);
  if (code == 0) throw std::runtime_error("the keyboard has no key for keysym " + std::to_string(keysym));
  // Compares the key's plain and shifted symbols: on a US layout 'a' gives false, while 'A' sits
  // on the same key's second level and gives true.
  shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != keysym && XkbKeycodeToKeysym(display_, code, 0, 1) == keysym;
  return code;
}

void XDisplay::type(const std::string& text) {
  const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
  for (const char c : text) {
    // Printable ASCII characters are their own keysyms.
    const KeySym sym = c == ' ' ? XK_space : static_cast<KeySym>(static_cast<unsigned char>(c));
    bool shifted = false;
    const unsigned code = keycode(sym, shifted);
    if (shifted) XTestFakeKeyEvent(display_, shift, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (shifted) XTestFakeKeyEvent(display_, shift, False, CurrentTime);
    sync();
  }
}

void XDisplay::key(const std::string& name, const std::vector<std::string>& held) {
  // Names are resolved before anything is pressed, so an unknown one throws without leaving a
  // modifier held down.
  std::vector<unsigned> down;
  for (const auto& h : held) {
    bool shifted = false;
    down.push_back(keycode(XStringToKeysym(h.c_str()), shifted));
  }
  const KeySym sym = XStringToKeysym(name.c_str());
  if (sym == NoSymbol) throw std::runtime_error("no key named " + name);
  bool shifted = false;
  const unsigned code = keycode(sym, shifted);
  for (unsigned d : down) XTestFakeKeyEvent(display_, d, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  for (auto it = down.rbegin(); it != down.rend(); ++it) XTestFakeKeyEvent(display_, *it, False, CurrentTime);
  sync();
}

void XDisplay::focus(unsigned long window) {
  // If the window is not viewable the server refuses with an error, which ignoreError swallows,
  // and the focus stays where it was.
  XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
  sync();
}

QImage XDisplay::grab(QRect rect) const {
  // XGetImage fails for an area reaching off the screen. After clipping, the image can be smaller
  // than asked: x = -6 with width 20 yields 14 columns, the first being screen column 0.
  rect = rect.intersected(QRect(0, 0, kWidth, kHeight));
  if (rect.isEmpty()) return {};
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), rect.x(), rect.y(), static_cast<unsigned>(rect.width()),
                            static_cast<unsigned>(rect.height()), AllPlanes, ZPixmap);
  if (!image) return {};
  QImage out(rect.size(), QImage::Format_RGB32);
  for (int y = 0; y < rect.height(); ++y)
    for (int x = 0; x < rect.width(); ++x) out.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y)) | 0xff000000u);
  XDestroyImage(image);
  return out;
}

}  // namespace journeys
