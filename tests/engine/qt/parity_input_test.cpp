// The Qt backend against the view tester's model, for input and overlays: each row shows one
// primitive in a real offscreen window, checks where (or how) it is drawn, then drives it with
// real Qt mouse, wheel and key events and checks what the engine heard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

#include "engine/nav/application.h"
#include "engine/nav/arrow_key_scope.h"
#include "engine/nav/escape_scope.h"
#include "engine/nav/key_actions.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/will_pop_scope.h"
#include "engine/qt/testing/qt_driver.h"
#include "engine/qt/view_controller.h"
#include "engine/views/contrast.h"
#include "engine/widgets/interactive_viewer.h"
#include "engine/widgets/widgets.h"
#include "tests/engine/qt/qt_test_app.h"

namespace engine {
namespace {

using testing::QtDriver;
using Log = std::vector<std::string>;

// State that a row's view, its checks and the window share. View closures hold references into it,
// so it has to outlive the window; InputParity declares it ahead of the controller for that
// reason.
struct Screen {
  // What the callbacks reported, in order of arrival. Rows mostly compare the whole list, so an
  // extra, missing or misplaced event fails as surely as a wrong one.
  Log log;
  // Lets the checks push routes from outside the view tree, without a BuildContext. It is bound
  // when the fixture hands it to Application, and the same goes for messenger.
  GlobalKey<NavigatorState> navigator;
  GlobalKey<ScaffoldState> scaffold;
  GlobalKey<ScaffoldMessengerState> messenger;
  ScrollController scroll;
  // Kept apart from scroll so that a row with one list nested in another can tell which of the two
  // took the wheel.
  ScrollController strip;
  PageController pages;
  // Counted and not logged: the number of moves in a drag is checked against a lower bound only,
  // so it must stay out of the exact log comparison.
  int panUpdates = 0;
  ValueNotifier<ViewerTransform> viewer;
};

// One table row, run as two tests. reacts is called after draws on the same window, so it starts
// from whatever draws left there, such as an open dialog or a pushed page.
struct ParityRow {
  // Also becomes the test's name suffix, so it has to be unique in the table and hold only
  // letters, digits and underscores, as GoogleTest demands.
  std::string primitive;
  // Called once, from the fixture's constructor, to build the home view. The callbacks it creates
  // keep the Screen reference for the life of the window.
  std::function<ViewRef(Screen&)> view;
  // May change the screen first, for example by opening a drawer or pushing a dialog. An ASSERT
  // that fails in here leaves only this function, not the test that called it.
  std::function<void(QtDriver&, Screen&)> draws;
  std::function<void(QtDriver&, Screen&)> reacts;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the row as raw bytes.
std::ostream& operator<<(std::ostream& out, const ParityRow& row) { return out << row.primitive; }

// Wraps a row's body in a scaffold bound to s.scaffold, which is what lets a row call openDrawer()
// later. The app bar takes space above the body, so rows ask for positions by finder and do not
// assume the body starts at the window's top.
ViewRef page(Screen& s, ViewRef body, ViewRef drawer = nullptr) {
  return Scaffold({.key = s.scaffold, .appBar = AppBar({.title = Text("Parity")}), .body = std::move(body), .drawer = std::move(drawer)});
}

// Makes a callback that appends `what` on each call. The text is captured by value, since the
// parameter is gone by the time an event fires; the Screen is captured by reference.
std::function<void()> logs(Screen& s, std::string what) {
  return [&s, what] { s.log.push_back(what); };
}

// Takes a fresh picture of the whole window on each call, in window coordinates. That suits
// polling inside pumpUntil; code that reads many pixels should grab once and reuse the image, as
// bestContrast's caller does.
QColor pixel(QtDriver& d, QPoint at) { return d.grab().pixelColor(at); }

// Touching edges count as inside, so a rectangle is inside itself. A null rectangle is inside
// nothing, so an unset position fails the check.
bool inside(const QRect& inner, const QRect& outer) { return outer.contains(inner); }

// The scroll bars the window shows, by orientation.
int shownBars(QtDriver& d, Qt::Orientation orientation) {
  int shown = 0;
  // The search goes through all descendants and also returns hidden bars, hence the isVisible()
  // test. Each match adds 1 because the bool converts to int.
  for (auto* bar : d.controller().findChildren<QScrollBar*>()) shown += bar->isVisible() && bar->orientation() == orientation;
  return shown;
}

// The strongest contrast between any pixel in `area` and the colour `background`.
double bestContrast(const QImage& image, const QRect& area, QColor background) {
  // 1 is the ratio of a colour with itself, the lowest possible, so an empty area yields 1 and
  // fails any real threshold.
  double best = 1;
  // QColor::rgba() packs alpha, red, green and blue in the order Color holds them in its argb
  // value, so no channel has to be moved.
  const Color bg(background.rgba());
  // QRect::bottom() and right() name the last row and column inside, so the loops include them:
  // top 10 and height 20 give rows 10 to 29. The area must lie within the image.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) best = std::max(best, contrastRatio(Color(image.pixelColor(x, y).rgba()), bg));
  return best;
}

// Pushes a second page over the home, with a pop guard if one is given. It returns at once, so
// callers wait for the new text to appear or the old one to go before they send keys. The
// navigator must already be mounted.
void pushPage(Screen& s, std::function<Future<bool>()> guard = {}) {
  // The guard is copied into the builder, which runs after this function has returned. The future
  // for the route's result is dropped with ignore(), as no row uses what a page returns.
  s.navigator.currentState()->push(makePageRoute({.builder = [guard](BuildContext&) -> ViewRef {
    ViewRef p = Scaffold({.appBar = AppBar({.title = Text("Second")}), .body = Center(Text("Second page"))});
    // An empty guard leaves the page unwrapped, so it pops freely. The explicit ViewRef gives both
    // branches of the conditional one type.
    return guard ? ViewRef(WillPopScope({.onWillPop = guard, .child = p})) : p;
  }})).ignore();
}

// The tile's text is the marker for an open drawer: the Drawer row waits for "Courses" to appear
// after opening and to vanish after each way of closing.
ViewRef drawerContent(Screen& s) {
  return Drawer({.child = Column({.children = {ListTile({.title = Text("Courses"), .onTap = logs(s, "courses")})}})});
}

// The table is a function-local static, built on the first call. Test registration asks for it
// during static initialisation, when a table at namespace scope in another order could still be
// empty.
const std::vector<ParityRow>& rows() {
  static const std::vector<ParityRow> table = {
      {"GestureDetector",
       [](Screen& s) -> ViewRef {
         // Tap, double tap, long press and pan sit on one detector on purpose, so the row also
         // shows that each gesture is reported as itself and not as another one too.
         return page(s, Center(GestureDetector({.onTap = logs(s, "tap"),
                                                .onTapUp = [&s](const TapDetails& at) {
                                                  // The position is relative to the detector's own box
                                                  // and not to the window; the cast drops any
                                                  // fraction.
                                                  s.log.push_back("at " + std::to_string(static_cast<int>(at.localPosition.dx)) + "," +
                                                                  std::to_string(static_cast<int>(at.localPosition.dy)));
                                                },
                                                .onDoubleTap = logs(s, "double"),
                                                .onLongPress = logs(s, "long"),
                                                .onPanUpdate = [&s](const DragDetails&) { ++s.panUpdates; },
                                                .onPanEnd = [&s](const DragDetails& end) {
                                                  // Sorts a drag by its end. 90 pixels right in 120 ms
                                                  // averages 750 pixels a second, above 300, and logs
                                                  // "fling right"; 40 pixels down in 800 ms has no
                                                  // rightward part and logs "pan".
                                                  s.log.push_back(end.totalDelta.dx > 0 && end.velocity.dx > 300 ? "fling right" : "pan");
                                                },
                                                .child = Container({.width = 200, .height = 200, .color = Colors::green})})));
       },
       [](QtDriver& d, Screen&) {
         const QRect box = d.rectOf(find::byType<Container>());
         EXPECT_EQ(box.size(), QSize(200, 200));
         EXPECT_EQ(pixel(d, box.center()), QColor::fromRgba(Colors::green.argb));
       },
       [](QtDriver& d, Screen& s) {
         // Pressing 30 right and 50 below the box's corner has to come back as "at 30,50", which
         // proves the conversion from window to local coordinates.
         d.tapAt(d.rectOf(find::byType<Container>()).topLeft() + QPoint(30, 50));
         // With a double-tap handler present, a single tap is reported only once no second one has
         // followed. Waiting for both entries, the position and the tap, also keeps this tap from
         // pairing with the double tap sent next.
         EXPECT_TRUE(d.pumpUntil([&] { return s.log.size() == 2; })) << "a tap, once no second one followed";
         d.doubleTap(find::byType<Container>());
         d.longPress(find::byType<Container>());
         d.drag(find::byType<Container>(), {90, 0}, std::chrono::milliseconds(120));
         d.drag(find::byType<Container>(), {0, 40}, std::chrono::milliseconds(800));
         // One entry for each of the later gestures: the double tap adds no "tap" and the long
         // press no tap of its own.
         EXPECT_EQ(s.log, (Log{"at 30,50", "tap", "double", "long", "fling right", "pan"}));
         EXPECT_GE(s.panUpdates, 12) << "the moves of both drags past the slop, as they came";
       }},
      {"InteractiveViewer",
       // A picture split red | green: zooms keep the point under the pointer, a drag moves the
       // enlarged picture no further than its box.
       [](Screen& s) -> ViewRef {
         return page(s, Center(SizedBox({.width = 200, .height = 200,
                                         .child = InteractiveViewer({.controller = &s.viewer,
                                                                     .child = Row({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                                   .children = {Expanded({.child = Container({.color = Colors::red})}),
                                                                                                Expanded({.child = Container({.color = Colors::green})})}})})})));
       },
       [](QtDriver& d, Screen&) { EXPECT_EQ(d.rectOf(find::byType<InteractiveViewer>()).size(), QSize(200, 200)); },
       [](QtDriver& d, Screen& s) {
         const QRect box = d.rectOf(find::byType<InteractiveViewer>());
         // 50 pixels right of the centre, so it lies in the green half. It serves as the focal
         // point of the pinch below.
         const QPoint right = box.center() + QPoint(50, 0);
         d.wheel(find::byType<InteractiveViewer>(), {0, 120});
         EXPECT_DOUBLE_EQ(s.viewer.value().scale, 1.25) << "a notch enlarges by a quarter";
         EXPECT_NEAR(s.viewer.value().translation.dx, 0, 0.5) << "about the pointer at the centre";
         d.drag(find::byType<InteractiveViewer>(), {-80, 0});
         // At scale 1.25 the 200-pixel picture is 250 wide, which leaves 25 spare on each side of
         // the centred box. The 80-pixel drag is therefore cut to 25.
         EXPECT_EQ(s.viewer.value().translation.dx, -25) << "the drag stops where the picture's edge meets the box";
         // Window offset -90 shows the picture's offset (-90 + 25) / 1.25 = -52 from its centre,
         // which is in the red half. It is polled because the new picture appears with a later
         // frame.
         EXPECT_TRUE(d.pumpUntil([&] { return pixel(d, box.center() + QPoint(-90, 0)) == QColor::fromRgba(Colors::red.argb); }));
         // A touchpad pinch over the right half, which stays under the fingers.
         QWidget* under = d.controller().childAt(right);
         // The gesture is sent straight to the widget under the point, so there must be one to
         // receive it.
         ASSERT_NE(under, nullptr);
         // The event carries the same point in widget, window and global coordinates, which must
         // agree. Its value is a change relative to the present scale: 1.25 * (1 + 0.6) = 2.0.
         QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, under->mapFrom(&d.controller(), right),
                                   right, d.controller().mapToGlobal(right), 0.6, {});
         QApplication::sendEvent(under, &pinch);
         EXPECT_DOUBLE_EQ(s.viewer.value().scale, 2.0);
         // The focal point showed picture offset (50 + 25) / 1.25 = 60. To keep it at 50 under
         // scale 2, the translation has to be 50 - 2 * 60 = -70, within the 100 spare pixels that
         // scale allows.
         EXPECT_NEAR(s.viewer.value().translation.dx, -70, 1) << "the point under the fingers stays there";
         EXPECT_TRUE(d.pumpUntil([&] { return pixel(d, right) == QColor::fromRgba(Colors::green.argb); }));
         // Eight notches in one event would take the scale from 2.0 to well below 1, so it is the
         // lower limit that is tested. At scale 1 nothing is spare, which forces the translation
         // back to zero.
         d.wheel(find::byType<InteractiveViewer>(), {0, -120 * 8});
         EXPECT_DOUBLE_EQ(s.viewer.value().scale, 1) << "never smaller than the box";
         EXPECT_EQ(s.viewer.value().translation, Offset{});
       }},
      {"ArrowKeyScope",
       // The arrows reach the scope around a one-line field; a field of several lines keeps them.
       [](Screen& s) -> ViewRef {
         // The comma expression logs and then yields true, the handler's answer that it has used
         // the key.
         return page(s, ArrowKeyScope({.onUp = [&s] { return s.log.push_back("up"), true; },
                                       .onDown = [&s] { return s.log.push_back("down"), true; },
                                       .child = Column({.children = {TextField({.key = ValueKey<std::string>("one")}),
                                                                     TextField({.key = ValueKey<std::string>("many"), .maxLines = 4})}})}));
       },
       [](QtDriver& d, Screen&) { EXPECT_FALSE(d.rectOf(find::byKey(ValueKey<std::string>("one"))).isEmpty()); },
       [](QtDriver& d, Screen& s) {
         // The tap puts the focus in the field. The keys then go to the field first, and reach the
         // scope only if the field leaves them alone.
         d.tap(find::byKey(ValueKey<std::string>("one")));
         d.pressKey(Qt::Key_Down);
         d.pressKey(Qt::Key_Up);
         d.pressKey(Qt::Key_Up, Qt::ShiftModifier);
         EXPECT_EQ(s.log, (Log{"down", "up"})) << "Shift+Up selects text; it is the field's";
         d.tap(find::byKey(ValueKey<std::string>("many")));
         d.pressKey(Qt::Key_Down);
         // Still the two earlier entries: the field with several lines used Down to move its
         // cursor.
         EXPECT_EQ(s.log.size(), 2u);
       }},
      {"MouseRegion",
       [](Screen& s) -> ViewRef {
         return page(s, Column({.children = {MouseRegion({.onEnter = logs(s, "enter"), .onExit = logs(s, "exit"),
                                                          .child = SizedBox({.height = 100, .child = Text("Hover me")})}),
                                             SizedBox({.height = 100, .child = Text("Elsewhere")})}}));
       },
       [](QtDriver& d, Screen&) { EXPECT_EQ(d.rectOf(find::byType<MouseRegion>()).height(), 100); },
       [](QtDriver& d, Screen& s) {
         // Places the pointer at a known spot outside the region first, so the next move is a real
         // crossing. No "exit" may be logged for it, as the pointer had not entered.
         d.hover(find::text("Elsewhere"));
         d.hover(find::text("Hover me"));
         d.hover(find::text("Elsewhere"));
         EXPECT_EQ(s.log, (Log{"enter", "exit"}));
       }},
      {"ElevatedButton",
       [](Screen& s) -> ViewRef {
         // The second button has no onPressed and so is disabled; the row taps it to show that
         // nothing is logged.
         return page(s, Column({.children = {ElevatedButton({.onPressed = logs(s, "pressed"), .onLongPress = logs(s, "held"), .child = Text("Send")}),
                                             ElevatedButton({.child = Text("Off")})}}));
       },
       [](QtDriver& d, Screen&) {
         const QRect button = d.rectOf(find::byType<ElevatedButton>().first());
         EXPECT_GE(button.height(), 36);
         // Sampled 4 pixels in from the left edge at half height, to hit the button's fill and not
         // its label.
         EXPECT_EQ(pixel(d, button.topLeft() + QPoint(4, button.height() / 2)), QColor(0x21, 0x96, 0xF3));
       },
       [](QtDriver& d, Screen& s) {
         d.tap(find::text("Send"));
         // Must log "held" alone; a second "pressed" on release would break the comparison below.
         d.longPress(find::text("Send"));
         d.tap(find::text("Off"));
         EXPECT_EQ(s.log, (Log{"pressed", "held"}));
       }},
      {"ListTile",
       [](Screen& s) -> ViewRef {
         return page(s, ListView({ListTile({.title = Text("One"), .onTap = logs(s, "one")}),
                                  ListTile({.title = Text("Two"), .onTap = logs(s, "two"), .onLongPress = logs(s, "two held")})}));
       },
       [](QtDriver& d, Screen&) {
         EXPECT_EQ(d.rectOf(find::byType<ListTile>().first()).height(), 56);
         // QRect::bottom() is the last row inside, so the next tile starts at bottom() + 1. A
         // 56-pixel tile at 0 ends at 55 and its neighbour begins at 56, with no gap between them.
         EXPECT_EQ(d.rectOf(find::byType<ListTile>().last()).top(), d.rectOf(find::byType<ListTile>().first()).bottom() + 1);
       },
       [](QtDriver& d, Screen& s) {
         d.tap(find::text("Two"));
         d.tap(find::text("One"));
         d.longPress(find::text("Two"));
         EXPECT_EQ(s.log, (Log{"two", "one", "two held"}));
       }},
      {"Checkbox",
       [](Screen& s) -> ViewRef {
         // The callback receives the new state, so the first tap on a box that starts unticked
         // logs "on".
         return page(s, Center(Checkbox({.onChanged = [&s](bool v) { s.log.push_back(v ? "on" : "off"); }})));
       },
       [](QtDriver& d, Screen&) { EXPECT_EQ(d.rectOf(find::byType<Checkbox>()).size(), QSize(40, 40)); },
       [](QtDriver& d, Screen& s) {
         d.tap(find::byType<Checkbox>());
         EXPECT_EQ(s.log, (Log{"on"}));
       }},
      {"ListView",
       [](Screen& s) -> ViewRef {
         // 200 rows of 40 pixels make 8000, far more than the 700-pixel window, so none of the
         // scrolling below is cut short by the list's end.
         return page(s, ListView::builder(200, [](BuildContext&, int i) -> ViewRef { return Text("Row " + std::to_string(i)); },
                                          {.controller = &s.scroll}, 40.0));
       },
       [](QtDriver& d, Screen&) {
         EXPECT_EQ(d.rectOf(find::text("Row 1")).top() - d.rectOf(find::text("Row 0")).top(), 40);
         EXPECT_EQ(shownBars(d, Qt::Vertical), 1) << "a bar beside a list longer than the window";
       },
       [](QtDriver& d, Screen& s) {
         // The three inputs add up on one offset: 48 for a notch of 120 angle units, 30 more from
         // a touchpad's pixel delta, then 200 more from the drag, 278 in all.
         d.wheel(find::text("Row 2"), {0, -120});
         EXPECT_DOUBLE_EQ(s.scroll.offset(), 48) << "a wheel notch";
         d.wheel(find::text("Row 3"), {}, {0, -30});
         EXPECT_DOUBLE_EQ(s.scroll.offset(), 78) << "touchpad pixels";
         d.drag(find::text("Row 4"), {0, -200});
         EXPECT_DOUBLE_EQ(s.scroll.offset(), 278) << "a drag moves the content with the pointer";
         // The offset is already right here, but the rows for the new position may need another
         // frame, so the window is pumped until one shows.
         d.pumpUntil([&] { return d.exists(find::text("Row 8")); });
         EXPECT_TRUE(d.exists(find::text("Row 8")));
       }},
      {"SidewaysStripInAPage",
       // A page that scrolls down holding a strip of tiles that only scrolls sideways (the home's
       // tiles): the plain wheel over the strip moves the strip, then the page once it is at its end.
       [](Screen& s) -> ViewRef {
         // 25 tiles of 100 pixels make a strip 2500 wide in a 400-pixel window. With the lines
         // below, the page is 100 + 30 * 40 = 1300 high, so both lists have room to scroll.
         Views rows{SizedBox({.height = 100,
                              .child = ListView::builder(25, [](BuildContext&, int i) -> ViewRef { return Text("Tile " + std::to_string(i)); },
                                                         {.controller = &s.strip, .scrollDirection = Axis::horizontal}, 100.0)})};
         for (int i = 0; i < 30; ++i) rows.push_back(SizedBox({.height = 40, .child = Text("Line " + std::to_string(i))}));
         return page(s, ListView(std::move(rows), {.controller = &s.scroll}));
       },
       [](QtDriver& d, Screen&) {
         EXPECT_TRUE(d.exists(find::text("Tile 0")));
         // Tile 20 would start at 2000 pixels, far to the right, so only tiles near the visible
         // part exist.
         EXPECT_FALSE(d.exists(find::text("Tile 20")));
       },
       [](QtDriver& d, Screen& s) {
         d.wheel(find::text("Tile 1"), {0, -120});
         EXPECT_DOUBLE_EQ(s.strip.offset(), 48) << "the strip moved";
         EXPECT_DOUBLE_EQ(s.scroll.offset(), 0) << "the page stayed";
         d.wheel(find::text("Tile 1"), {0, 120});
         EXPECT_DOUBLE_EQ(s.strip.offset(), 0);
         d.wheel(find::text("Tile 1"), {0, 120});
         EXPECT_DOUBLE_EQ(s.scroll.offset(), 0) << "at its start the strip passes the wheel on; the page is at its top too";
         // Wheeled to its end, every tile shows; the wheel then moves the page.
         for (int i = 0; i < 60 && s.strip.offset() < s.strip.position().maxScrollExtent; ++i) d.wheel(find::byType<ListView>().at(1), {0, -120});
         // With 2100 pixels to go at 48 a notch, the loop needs 44 turns; its limit of 60 only
         // stops it from running on if the strip fails to move.
         EXPECT_TRUE(d.waitFor(find::text("Tile 24")));
         // The strip is addressed as the second ListView, the page being the first, because "Tile
         // 1" has scrolled out of view and can no longer be aimed at.
         d.wheel(find::byType<ListView>().at(1), {0, -120});
         EXPECT_DOUBLE_EQ(s.scroll.offset(), 48) << "past its end the page moves";
         d.wheel(find::text("Line 10"), {0, -120});
         EXPECT_DOUBLE_EQ(s.scroll.offset(), 96) << "off the strip the wheel moves the page";
       }},
      {"KeysOnAForm",
       // Tab reaches every control of a form in order, the drop-down too; Space ticks the focused
       // box and opens the focused drop-down, and a field types it.
       [](Screen& s) -> ViewRef {
         return page(s, Column({.children = {TextField({.key = ValueKey<std::string>("name")}),
                                             DropdownButton<std::string>({.value = std::string("a"),
                                                                          .items = {{.value = "a", .child = Text("Assam")}, {.value = "b", .child = Text("Bihar")}},
                                                                          .onChanged = [&s](std::string v) { s.log.push_back("picked " + v); }}),
                                             Checkbox({.onChanged = [&s](bool v) { s.log.push_back(v ? "ticked" : "unticked"); }})}}));
       },
       [](QtDriver& d, Screen&) { EXPECT_TRUE(d.exists(find::text("Assam"))); },
       [](QtDriver& d, Screen& s) {
         d.enterText(find::byKey(ValueKey<std::string>("name")), "Ravi");
         // Space and then K without Shift must extend the text to "Ravi k". The space belongs to
         // the field while it has the focus, though the same key works the drop-down and the box
         // later.
         d.pressKey(Qt::Key_Space);
         d.pressKey(Qt::Key_K);
         EXPECT_TRUE(d.exists(find::text("Ravi k"))) << "a field types its blank";
         d.pressKey(Qt::Key_Tab);
         // Compares addresses, so it must be this very element that has the focus and not merely
         // one of the same type.
         EXPECT_EQ(focusedElement(d.root()), &d.element(find::byType<DropdownButton<std::string>>())) << "Tab reaches the drop-down";
         // Set up before Space is pressed, because opening the menu holds up pressKey until the
         // menu closes. The first Down selects "Assam", the second "Bihar", and Return picks it.
         // If no menu is open after 50 ms nothing is sent, and the log check fails.
         QTimer::singleShot(50, [] {
           if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
             QTest::keyClick(menu, Qt::Key_Down);
             QTest::keyClick(menu, Qt::Key_Down);
             QTest::keyClick(menu, Qt::Key_Return);
           }
         });
         d.pressKey(Qt::Key_Space);
         // Works only if the focus came back to the drop-down when its menu closed; from there the
         // next stop is the box.
         d.pressKey(Qt::Key_Tab);
         EXPECT_EQ(focusedElement(d.root()), &d.element(find::byType<Checkbox>()));
         d.pressKey(Qt::Key_Space);
         EXPECT_EQ(s.log, (Log{"picked b", "ticked"}));
       }},
      {"ScrollBarLook",
       // The bar beside a long list is a thin thumb over the page: no arrow buttons, no track.
       [](Screen& s) -> ViewRef {
         return page(s, ListView::builder(100, [](BuildContext&, int i) -> ViewRef { return Text("Row " + std::to_string(i)); },
                                          {.controller = &s.scroll}, 40.0));
       },
       [](QtDriver& d, Screen&) {
         QScrollBar* bar = nullptr;
         for (auto* b : d.controller().findChildren<QScrollBar*>())
           if (b->isVisible()) bar = b;
         ASSERT_NE(bar, nullptr);
         EXPECT_LE(bar->width(), 8);
         // Filled in by hand because QScrollBar's own initStyleOption() is protected. The style
         // needs range, page step and position to lay out the parts of the bar.
         QStyleOptionSlider option;
         option.initFrom(bar);
         option.orientation = Qt::Vertical;
         option.minimum = bar->minimum();
         option.maximum = bar->maximum();
         option.pageStep = bar->pageStep();
         option.sliderPosition = option.sliderValue = bar->value();
         for (auto control : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine})
           EXPECT_TRUE(bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, control, bar).isEmpty()) << "no arrow button";
         // Beside the thumb the list shows through: the bar paints no track.
         const QImage image = d.grab();
         const QRect at(bar->mapTo(&d.controller(), QPoint(0, 0)), bar->size());
         // Compares a point near the bar's lower end with one 20 pixels left of the bar in the
         // same row. The list is unscrolled, so the thumb is at the top and equal colours mean
         // nothing is painted there.
         EXPECT_EQ(image.pixelColor(at.center().x(), at.bottom() - 4), image.pixelColor(at.left() - 20, at.bottom() - 4));
       },
       [](QtDriver&, Screen&) {}},
      {"ShortListView",
       // Too short to scroll: the measured extents still reach its listeners, so a paging list
       // that does not fill the window asks for its next page.
       [](Screen& s) -> ViewRef {
         return page(s, ListView::builder(3, [](BuildContext&, int i) -> ViewRef { return Text("Short " + std::to_string(i)); },
                                          {.controller = &s.scroll,
                                           .onScroll = [&s](const ScrollMetrics& m) {
                                             // Three rows of 40 pixels need 120 and fit the
                                             // window, so the extent is 0 and the entry reads
                                             // "scroll 0".
                                             s.log.push_back("scroll " + std::to_string(static_cast<int>(m.maxScrollExtent)));
                                           },
                                           .onEndReached = [&s] { s.log.push_back("end"); }},
                                          40.0));
       },
       [](QtDriver& d, Screen&) { EXPECT_TRUE(d.exists(find::text("Short 2"))); },
       [](QtDriver& d, Screen& s) {
         ASSERT_TRUE(d.pumpUntil([&] { return s.log.size() >= 2; })) << "told without a scroll";
         EXPECT_EQ(s.log, (Log{"scroll 0", "end"}));
         // A wheel notch over a list with no room to move must leave the log at two entries; a
         // repeated "end" would make a paging list load again.
         d.wheel(find::text("Short 1"), {0, -120});
         EXPECT_EQ(s.log.size(), 2u) << "a wheel that moves nothing, and frames that measure the same, tell nothing more";
       }},
      {"PageView",
       [](Screen& s) -> ViewRef {
         return page(s, PageView(Views{Center(Text("Page A")), Center(Text("Page B")), Center(Text("Page C"))},
                                 {.controller = &s.pages, .onPageChanged = [&s](int p) { s.log.push_back("page " + std::to_string(p)); }}));
       },
       [](QtDriver& d, Screen&) {
         EXPECT_TRUE(inside(d.rectOf(find::text("Page A")), d.controller().rect()));
         EXPECT_EQ(shownBars(d, Qt::Horizontal), 0) << "no bar under pages";
       },
       [](QtDriver& d, Screen& s) {
         // 120 pixels in 100 ms, well under half of the 400-pixel width, so the page turns without
         // being dragged most of the way.
         d.drag(find::text("Page A"), {-120, 0}, std::chrono::milliseconds(100));
         ASSERT_TRUE(d.waitFor(find::text("Page B")));
         d.wheel(find::text("Page B"), {0, -120});
         ASSERT_TRUE(d.waitFor(find::text("Page C")));
         // Two pixel deltas of 30 together turn one page only: the log below holds a single "page
         // 1" for the pair. Each turn is waited for before the next input, as the finder needs the
         // page's text on screen.
         d.wheel(find::text("Page C"), {}, {0, 30});
         d.wheel(find::text("Page C"), {}, {0, 30});
         ASSERT_TRUE(d.waitFor(find::text("Page B"))) << "a touchpad swipe turns one page back";
         EXPECT_EQ(s.log, (Log{"page 1", "page 2", "page 1"}));
       }},
      {"Drawer",
       [](Screen& s) -> ViewRef { return page(s, Center(TextButton({.onPressed = logs(s, "body"), .child = Text("Body")})), drawerContent(s)); },
       [](QtDriver& d, Screen& s) {
         s.scaffold.currentState()->openDrawer();
         ASSERT_TRUE(d.waitFor(find::text("Courses")));
         const QRect drawer = d.rectOf(find::byType<Drawer>());
         EXPECT_EQ(drawer.left(), 0);
         EXPECT_EQ(drawer.height(), d.controller().height());
         // Sampled 100 pixels below the centre, clear of the tile at the top, to read the drawer's
         // own background.
         EXPECT_EQ(pixel(d, drawer.center() + QPoint(0, 100)), QColor(Qt::white));
         // 40 pixels right of the drawer's edge, where the scrim covers the page. Lightness runs
         // from 0 to 255.
         const QColor scrim = pixel(d, {drawer.right() + 40, 400});
         EXPECT_LT(scrim.lightness(), 140) << "the page beside the drawer is dimmed";
       },
       [](QtDriver& d, Screen& s) {
         // The first call finds the drawer already open from draws. Opening again must not stack a
         // second one, since a single tap then has to close it.
         const auto open = [&] {
           s.scaffold.currentState()->openDrawer();
           ASSERT_TRUE(d.waitFor(find::text("Courses")));
         };
         open();
         // The driver refuses to tap a target that something else covers, and the throw is how the
         // row sees that. The same tap at the end has to land, which shows the scrim has gone.
         EXPECT_THROW(d.tap(find::text("Body")), std::runtime_error) << "the scrim is on top of the page";
         d.tapAt({d.rectOf(find::byType<Drawer>()).right() + 40, 400});
         EXPECT_TRUE(d.waitUntilGone(find::text("Courses"))) << "a tap beside it";
         open();
         d.pressKey(Qt::Key_Escape);
         EXPECT_TRUE(d.waitUntilGone(find::text("Courses"))) << "Escape";
         open();
         d.drag(find::text("Courses"), {-150, 0});
         EXPECT_TRUE(d.waitUntilGone(find::text("Courses"))) << "a drag towards its edge";
         d.tap(find::text("Body"));
         EXPECT_EQ(s.log, (Log{"body"}));
       }},
      {"Dialog",
       [](Screen& s) -> ViewRef {
         return page(s, ListView::builder(100, [&s](BuildContext&, int i) -> ViewRef {
           // One row in the list is a button, so the row can try to reach something real beneath
           // the dialog.
           if (i == 3) return TextButton({.onPressed = logs(s, "page"), .child = Text("Under")});
           return SizedBox({.height = 40, .child = Text("Line " + std::to_string(i))});
         }, {.controller = &s.scroll}));
       },
       [](QtDriver& d, Screen& s) {
         s.navigator.currentState()->push(std::make_shared<DialogRoute>(DialogRoute::Options{.builder = [](BuildContext&) -> ViewRef {
           return AlertDialog({.title = Text("Leave?"), .content = Text("Your answers are kept."), .actions = {TextButton({.onPressed = [] {}, .child = Text("Stay")})}});
         }})).ignore();
         ASSERT_TRUE(d.waitFor(find::text("Leave?")));
         // A predicate that is never true makes pumpUntil run for its full time; positions and
         // colours are read once the fade is over.
         d.pumpUntil([&] { return false; }, std::chrono::milliseconds(250));  // the fade-in
         EXPECT_TRUE(inside(d.rectOf(find::text("Leave?")), d.controller().rect()));
         EXPECT_TRUE(inside(d.rectOf(find::text("Stay")), d.controller().rect()));
         // A point near the left edge, beside the dialog. The tap that dismisses it later uses the
         // same one.
         EXPECT_LT(pixel(d, {10, 300}).lightness(), 140) << "the barrier dims the page";
       },
       [](QtDriver& d, Screen& s) {
         EXPECT_THROW(d.tap(find::text("Under")), std::runtime_error) << "the barrier takes the events under it";
         d.wheel(find::byType<ModalBarrier>(), {0, -120});
         EXPECT_EQ(s.scroll.offset(), 0) << "the wheel too";
         d.tapAt({10, 300});
         EXPECT_TRUE(d.waitUntilGone(find::text("Leave?")));
         // Reaches the button this time. The log then holds one "page", so neither the refused tap
         // nor the dismissing one got through to it.
         d.tap(find::text("Under"));
         EXPECT_EQ(s.log, (Log{"page"}));
       }},
      {"DialogThatATapBesideKeeps",
       // Escape on a dialog that a tap beside it may not close answers as its Cancel; without a
       // Cancel of its own it stays, as for the tap.
       [](Screen& s) -> ViewRef { return page(s, Text("Settings")); },
       [](QtDriver& d, Screen& s) {
         s.navigator.currentState()->push(std::make_shared<DialogRoute>(DialogRoute::Options{
             .builder = [&s](BuildContext& context) -> ViewRef {
               // The scope sits inside the dialog and supplies the answer to Escape: it logs, then
               // pops the route through the navigator found from the builder's context.
               return EscapeScope({.onEscape = [&s, &context] {
                                     s.log.push_back("cancel");
                                     Navigator::of(context).pop();
                                   },
                                   .child = Dialog({.child = Text("Confirm logout")})});
             },
             .barrierDismissible = false})).ignore();
         ASSERT_TRUE(d.waitFor(find::text("Confirm logout")));
       },
       [](QtDriver& d, Screen& s) {
         d.tapAt({10, 300});
         // That nothing happens cannot be waited for, so a fixed time is given in which a wrong
         // close would show.
         d.pumpUntil([&] { return false; }, std::chrono::milliseconds(100));
         EXPECT_TRUE(d.exists(find::text("Confirm logout"))) << "a tap beside it does not close it";
         d.pressKey(Qt::Key_Escape);
         EXPECT_TRUE(d.waitUntilGone(find::text("Confirm logout"))) << "Escape does";
         EXPECT_EQ(s.log, (Log{"cancel"}));
         // The same kind of route without an EscapeScope, so Escape finds no handler and the
         // barrier setting decides.
         s.navigator.currentState()->push(std::make_shared<DialogRoute>(DialogRoute::Options{
             .builder = [](BuildContext&) -> ViewRef { return Dialog({.child = Text("Please wait")}); }, .barrierDismissible = false})).ignore();
         ASSERT_TRUE(d.waitFor(find::text("Please wait")));
         d.pressKey(Qt::Key_Escape);
         d.pumpUntil([&] { return false; }, std::chrono::milliseconds(100));
         EXPECT_TRUE(d.exists(find::text("Please wait"))) << "a loader without a cancel stays";
       }},
      {"BottomSheet",
       [](Screen& s) -> ViewRef { return page(s, Text("Behind")); },
       [](QtDriver& d, Screen& s) {
         s.navigator.currentState()->push(makeBottomSheetRoute({.builder = [](BuildContext&) -> ViewRef {
           return SizedBox({.height = 160, .child = Center(Text("Sheet"))});
         }})).ignore();
         ASSERT_TRUE(d.waitFor(find::text("Sheet")));
         d.pumpUntil([&] { return false; }, std::chrono::milliseconds(250));
         const QRect sheet = d.rectOf(find::byType<BottomSheetFrame>());
         EXPECT_TRUE(inside(d.rectOf(find::text("Sheet")), d.controller().rect()));
         // The sheet is 160 high in a window of 700, so its text must lie below 540.
         EXPECT_GT(d.rectOf(find::text("Sheet")).top(), d.controller().height() - 160) << "at the bottom of the window";
         // The last row inside a 700-pixel window is 699, so the sheet has to touch the window's
         // edge exactly.
         EXPECT_EQ(sheet.bottom(), d.controller().height() - 1);
       },
       [](QtDriver& d, Screen& s) {
         d.drag(find::text("Sheet"), {0, 60});
         EXPECT_TRUE(d.waitUntilGone(find::text("Sheet"))) << "dragged down, it closes";
         // This sheet holds a single line of text and is low, which leaves the point {200, 100} on
         // the barrier above it.
         s.navigator.currentState()->push(makeBottomSheetRoute({.builder = [](BuildContext&) -> ViewRef { return Text("Again"); }})).ignore();
         ASSERT_TRUE(d.waitFor(find::text("Again")));
         d.tapAt({200, 100});
         EXPECT_TRUE(d.waitUntilGone(find::text("Again"))) << "a tap on the barrier above it closes it";
       }},
      {"DropdownButton",
       [](Screen& s) -> ViewRef {
         // Placed at the bottom on purpose: a menu that simply dropped down from here would leave
         // the window.
         return page(s, Align({.alignment = Alignments::bottomCenter,
                               .child = DropdownButton<std::string>({.items = {{.value = "a", .child = Text("Alpha")}, {.value = "b", .child = Text("Beta")}},
                                                                     .onChanged = [&s](std::string v) { s.log.push_back(v); }})}));
       },
       [](QtDriver& d, Screen&) { EXPECT_GE(d.rectOf(find::byType<DropdownButton<std::string>>()).height(), 48); },
       [](QtDriver& d, Screen& s) {
         // The menu runs its own loop: it is looked at, and answered, from inside.
         QRect menuAt;
         // Capturing menuAt by reference works because the tap below does not return until the
         // menu has closed, so the variable is still alive when the timer fires.
         QTimer::singleShot(50, [&] {
           if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
             menuAt = menu->geometry();
             QTest::keyClick(menu, Qt::Key_Down);
             QTest::keyClick(menu, Qt::Key_Down);
             QTest::keyClick(menu, Qt::Key_Return);
           }
         });
         d.tap(find::byType<DropdownButton<std::string>>());
         // A popup is a window of its own, so its geometry is in global coordinates and the
         // engine's window must be mapped to them before the two are compared. If no menu opened,
         // menuAt stays null and the check fails.
         const QRect window(d.controller().mapToGlobal(QPoint(0, 0)), d.controller().size());
         EXPECT_TRUE(window.contains(menuAt)) << "the menu opens inside the window";
         EXPECT_EQ(s.log, (Log{"b"}));
       }},
      {"SnackBar",
       [](Screen& s) -> ViewRef { return page(s, Text("Body")); },
       [](QtDriver& d, Screen& s) {
         s.messenger.currentState()->showSnackBar(SnackBar({.content = Text("Wrong code, try again")}));
         ASSERT_TRUE(d.waitFor(find::text("Wrong code, try again")));
         const QRect text = d.rectOf(find::text("Wrong code, try again"));
         EXPECT_TRUE(inside(text, d.controller().rect()));
         // Smoothed glyph edges blend with the background, so the strongest pixel stands for the
         // text colour. 4.5 is the least contrast WCAG level AA allows for normal text.
         EXPECT_GE(bestContrast(d.grab(), text, QColor::fromRgba(SnackBar::defaultBackground.argb)), 4.5);
       },
       [](QtDriver&, Screen&) {}},
      {"TextField",
       [](Screen& s) -> ViewRef {
         return page(s, Column({.children = {TextField({.onSubmitted = [&s](const std::string& v) { s.log.push_back("sent " + v); }}),
                                             TextField({.onSubmitted = [&s](const std::string& v) { s.log.push_back("second " + v); }}),
                                             ElevatedButton({.onPressed = logs(s, "button"), .child = Text("Go")}),
                                             TextField({.maxLines = 3,
                                                        .onChanged = [&s](const std::string& v) { s.log.push_back("notes " + v); },
                                                        .onSubmitted = [&s](const std::string& v) { s.log.push_back("notes sent " + v); }})}}));
       },
       [](QtDriver& d, Screen&) { EXPECT_GE(d.rectOf(find::byType<TextField>().first()).height(), 36); },
       [](QtDriver& d, Screen& s) {
         d.enterText(find::byType<TextField>().first(), "9876543210");
         d.pressKey(Qt::Key_Return);
         // Tab moves to the second field, and the next Tab to the button. The "second a" entry in
         // the log proves the first step, "button" the second.
         d.pressKey(Qt::Key_Tab);
         d.pressKey(Qt::Key_A);
         d.pressKey(Qt::Key_Return);
         d.pressKey(Qt::Key_Tab);
         // Gives the focus change time to be painted before the pixel is read.
         d.pumpUntil([&] { return false; }, std::chrono::milliseconds(50));
         const QRect go = d.rectOf(find::text("Go"));
         EXPECT_EQ(pixel(d, go.topLeft() - QPoint(0, 10)), QColor(0x21, 0x96, 0xF3)) << "the focus ring around the button";
         d.pressKey(Qt::Key_Return);
         // Goes back to the second field, where B must be added to the "a" already there. "second
         // ab" shows that leaving the field and returning neither clears nor replaces its text.
         d.pressKey(Qt::Key_Backtab);
         d.pressKey(Qt::Key_B);
         d.pressKey(Qt::Key_Return);
         EXPECT_EQ(s.log, (Log{"sent 9876543210", "second a", "button", "second ab"}));

         // A click on a button leaves the typing in the field.
         d.enterText(find::byType<TextField>().first(), "12");
         // If the click took the focus, the 3 would go to the button and the field would still
         // read "12".
         d.tap(find::text("Go"));
         d.pressKey(Qt::Key_3);
         EXPECT_TRUE(d.exists(find::text("123")));

         // A click into a field of several lines moves the focus there: Enter starts a new line
         // in it and sends nothing.
         s.log.clear();
         d.enterText(find::byType<TextField>().last(), "Ch");
         d.pressKey(Qt::Key_Return);
         d.pressKey(Qt::Key_B);
         // One entry for each change, the line break included. There is no "notes sent", although
         // this field does have an onSubmitted.
         EXPECT_EQ(s.log, (Log{"notes C", "notes Ch", "notes Ch\n", "notes Ch\nb"}));
       }},
      {"Navigator",
       [](Screen& s) -> ViewRef { return page(s, Text("First page")); },
       [](QtDriver& d, Screen& s) {
         // Leaves the second page on top, which is where reacts begins with its first Escape.
         pushPage(s);
         ASSERT_TRUE(d.waitFor(find::text("Second page")));
         EXPECT_TRUE(d.waitUntilGone(find::text("First page")));
       },
       [](QtDriver& d, Screen& s) {
         d.pressKey(Qt::Key_Escape);
         EXPECT_TRUE(d.waitFor(find::text("First page"))) << "Escape goes back";
         pushPage(s);
         // Waits until the old page has gone, so the key does not arrive while the pages are still
         // changing.
         ASSERT_TRUE(d.waitUntilGone(find::text("First page")));
         d.pressKey(Qt::Key_Left, Qt::AltModifier);
         EXPECT_TRUE(d.waitFor(find::text("First page"))) << "Alt+Left goes back";
         pushPage(s);
         ASSERT_TRUE(d.waitUntilGone(find::text("First page")));
         d.clickButton(Qt::BackButton);
         EXPECT_TRUE(d.waitFor(find::text("First page"))) << "the mouse's back button goes back";

         bool allow = false;
         // The flag is captured by reference, so the guard answers with its value at the moment of
         // each attempt. One pushed page can thus refuse first and agree later.
         pushPage(s, [&allow]() -> Future<bool> { co_return allow; });
         ASSERT_TRUE(d.waitUntilGone(find::text("First page")));
         d.pressKey(Qt::Key_Escape);
         d.pumpUntil([&] { return false; }, std::chrono::milliseconds(100));
         EXPECT_TRUE(d.exists(find::text("Second page"))) << "the page's pop guard said no";
         allow = true;
         // Uses another way back than the refused attempt, so the guard is seen to be asked for
         // Alt+Left as well as for Escape.
         d.pressKey(Qt::Key_Left, Qt::AltModifier);
         EXPECT_TRUE(d.waitUntilGone(find::text("Second page")));
       }},
  };
  return table;
}

// Builds a new window and Screen for each test, so no log, offset or open route carries over from
// one to the next.
class InputParity : public ::testing::TestWithParam<ParityRow> {
 protected:
  InputParity() {
    // The Qt application object must exist before any widget is created, so this comes first.
    testing::qtTestApp();
    controller = std::make_unique<ViewController>(ViewControllerOptions{.appLibrary = std::nullopt});
    // Rows rely on this size: fixed points such as {10, 300} and {200, 100}, and the sums for the
    // strip and the bottom sheet, assume 400 by 700.
    controller->resize(400, 700);
    controller->show();
    controller->setRootView(Application({.navigatorKey = screen.navigator, .scaffoldMessengerKey = screen.messenger, .home = GetParam().view(screen)}));
    driver = std::make_unique<QtDriver>(*controller);
    // Finders, rectangles and grabbed pixels need a laid-out view, so no test body runs before the
    // first frame.
    driver->pumpUntil([&] { return controller->framesDrawn() > 0; });
  }

  // The order of these members matters. They are destroyed in reverse: the driver, which refers to
  // the controller, then the controller, whose views refer to the screen, and the screen last.
  Screen screen;
  std::unique_ptr<ViewController> controller;
  std::unique_ptr<QtDriver> driver;
};

TEST_P(InputParity, Draws) { GetParam().draws(*driver, screen); }

// Repeats the drawing checks because they also set the scene: without them the Dialog, BottomSheet
// and Navigator rows would have nothing open to act on.
TEST_P(InputParity, Reacts) {
  GetParam().draws(*driver, screen);
  GetParam().reacts(*driver, screen);
}

// Both tests run for each row, named after its primitive, as in
// Primitives/InputParity.Reacts/Drawer. A new row in the table needs no registration of its own.
INSTANTIATE_TEST_SUITE_P(Primitives, InputParity, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<ParityRow>& info) { return info.param.primitive; });

}  // namespace
}  // namespace engine
