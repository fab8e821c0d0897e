/*
 * Drives an application page with the key actions dismiss, back, focusNext, focusPrevious and
 * submit, and checks which layer closes, which control has the focus and which callback ran. Each
 * test starts from a freshly pumped home page, and the helpers stack a drawer, a page or a dialog
 * on it. The helpers settle the animations before they return, so a test can press a key straight
 * after them. Control callbacks append to one shared log, while the global keys reach the
 * navigator, messenger and scaffold states directly.
 */
#include <gtest/gtest.h>

#include "engine/nav/application.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/will_pop_scope.h"
#include "engine/testing/view_tester.h"
#include "engine/views/contrast.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace {

// A page with a drawer, two fields and a button; taps and submits are logged.
class KeyActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tester.pumpView(Application({.navigatorKey = navigatorKey, .scaffoldMessengerKey = messengerKey, .home = homePage()}));
  }

  ViewRef homePage() {
    // The last button has no onPressed, which makes it disabled; the focus test relies on it being
    // left out of the Tab order.
    return Scaffold({.key = scaffoldKey,
                     .appBar = AppBar({.title = Text("Home")}),
                     .body = Column({.children = {TextField({.onSubmitted = [this](const std::string& v) { log.push_back("submit " + v); }}),
                                                  TextField(),
                                                  ElevatedButton({.onPressed = [this] { log.push_back("send"); }, .child = Text("Send")}),
                                                  ElevatedButton({.child = Text("Disabled")})}}),
                     .drawer = Drawer({.child = ListTile({.title = Text("Courses"), .onTap = [this] { log.push_back("courses"); }})})});
  }

  // The assertion leaves only this helper when it fails, so the calling test still runs on after
  // it.
  void openDrawer() {
    scaffoldKey.currentState()->openDrawer();
    tester.pumpAndSettle();
    ASSERT_TRUE(tester.exists(find::text("Courses")));
  }
  // An empty guard converts to false and the page goes in bare; otherwise a WillPopScope wraps it
  // and is asked before a pop. Body and guard are captured by value because the builder belongs to
  // the route and can run after this call has returned.
  void push(ViewRef body, std::function<Future<bool>()> guard = {}) {
    nav().push(makePageRoute({.builder = [body, guard](BuildContext&) -> ViewRef {
      ViewRef page = Scaffold({.appBar = AppBar({.title = Text("Detail")}), .body = body});
      return guard ? ViewRef(WillPopScope({.onWillPop = guard, .child = page})) : page;
    }}));
    tester.pumpAndSettle();
  }
  // The flag goes straight to the route's barrier option. The one action does nothing when
  // pressed, so the dialog can only go through the barrier, a key or the navigator.
  void showAlert(bool dismissible) {
    nav().push(std::make_shared<DialogRoute>(DialogRoute::Options{
        .builder = [](BuildContext&) -> ViewRef { return AlertDialog({.title = Text("Sure?"), .actions = {TextButton({.onPressed = [] {}, .child = Text("Yes")})}}); },
        .barrierDismissible = dismissible}));
    tester.pumpAndSettle();
  }
  NavigatorState& nav() { return *navigatorKey.currentState(); }
  Element* focused() { return focusedElement(tester.root()); }

  ViewTester tester;
  GlobalKey<NavigatorState> navigatorKey;
  GlobalKey<ScaffoldMessengerState> messengerKey;
  GlobalKey<ScaffoldState> scaffoldKey;
  std::vector<std::string> log;
};

// Three things get closed one at a time: the dialog above the pushed page, that page, and later
// the drawer on the home page. Settling after each press lets the closing layer leave the tree
// before the next check.
TEST_F(KeyActionsTest, EscapeClosesTheTopLayerFirstThenGoesBack) {
  push(Text("Detail body"));
  showAlert(true);
  EXPECT_TRUE(tester.pressKey(KeyAction::dismiss));
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.exists(find::text("Sure?"))) << "the dialog goes first";
  EXPECT_TRUE(tester.exists(find::text("Detail body")));

  EXPECT_TRUE(tester.pressKey(KeyAction::dismiss));
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.exists(find::text("Detail body"))) << "then Escape is the system back";

  openDrawer();
  EXPECT_TRUE(tester.pressKey(KeyAction::dismiss));
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.exists(find::text("Courses")));
  // pressKey reports whether the action was used, so false here means that the home route was left
  // alone.
  EXPECT_FALSE(tester.pressKey(KeyAction::dismiss)) << "nothing is left to close on the home page";
}

TEST_F(KeyActionsTest, DialogThatItsBarrierMayNotDismissStaysOnEscape) {
  showAlert(false);
  // The key still counts as handled although nothing closes: the dialog takes it, and it does not
  // go on to the page below.
  EXPECT_TRUE(tester.pressKey(KeyAction::dismiss));
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::text("Sure?")));
}

TEST_F(KeyActionsTest, BackClosesTheDrawerAndHonoursThePagesPopGuard) {
  openDrawer();
  EXPECT_TRUE(tester.pressKey(KeyAction::back));
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.exists(find::text("Courses")));

  bool allow = false;
  // Captures the flag by reference so the test can change the guard's answer between two presses
  // without pushing the page again.
  push(Text("Guarded"), [&allow]() -> Future<bool> { co_return allow; });
  // The guard answers with a future, so the outcome is read from the tree after settling and not
  // from the return value of pressKey.
  tester.pressKey(KeyAction::back);
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::text("Guarded"))) << "the guard said no";
  allow = true;
  tester.pressKey(KeyAction::back);
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.exists(find::text("Guarded")));
  EXPECT_FALSE(tester.pressKey(KeyAction::back)) << "the first page is never popped";
}

TEST_F(KeyActionsTest, TabWalksTheEnabledControlsInOrderAndEnterActsOnTheFocusedOne) {
  // The list is in Tab order and its pointers are compared with the focused element below, so
  // entry 0 is where the first Tab must land.
  const auto controls = focusableElements(tester.root());
  ASSERT_EQ(controls.size(), 4u) << "menu button, two fields, the enabled button";

  tester.pressKey(KeyAction::focusNext);
  tester.pump();
  EXPECT_EQ(focused(), controls[0]);
  tester.pressKey(KeyAction::focusNext);
  tester.pump();
  // The second Tab has already put the focus on the first field, so submit hands this text to its
  // onSubmitted.
  tester.enterText(find::byType<TextField>().first(), "9876543210");
  tester.pump();
  EXPECT_TRUE(tester.pressKey(KeyAction::submit));
  EXPECT_EQ(log, (std::vector<std::string>{"submit 9876543210"}));

  tester.pressKey(KeyAction::focusNext);  // the second field
  tester.pressKey(KeyAction::focusNext);  // Send
  tester.pump();
  // Stops the test before the next line dereferences the focused element.
  ASSERT_NE(focused(), nullptr);
  EXPECT_TRUE(dynamic_cast<const ElevatedButton*>(&focused()->view()));
  EXPECT_TRUE(tester.pressKey(KeyAction::submit));
  EXPECT_EQ(log.back(), "send");

  // Send is the last of the four controls, so one more Tab must return to the first, and one step
  // back from there must land on Send again.
  tester.pressKey(KeyAction::focusNext);
  tester.pump();
  EXPECT_EQ(focused(), focusableElements(tester.root()).front()) << "Tab wraps round";
  tester.pressKey(KeyAction::focusPrevious);
  tester.pump();
  EXPECT_TRUE(dynamic_cast<const ElevatedButton*>(&focused()->view())) << "and Shift+Tab goes back";
}

TEST_F(KeyActionsTest, FocusStaysInsideADialog) {
  showAlert(true);
  // The four controls of the covered home page are missing from this list; only the dialog's own
  // action remains, so Tab has nowhere else to go.
  const auto controls = focusableElements(tester.root());
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_TRUE(dynamic_cast<const TextButton*>(&controls.front()->view()));
}

TEST_F(KeyActionsTest, DrawerClosesByATapBesideItOrADragTowardsItsEdge) {
  openDrawer();
  // The tester refuses to tap a target that something else covers, which makes the exception the
  // proof that the scrim lies over the page.
  EXPECT_THROW(tester.tap(find::text("Send")), std::runtime_error) << "the page beside the drawer is under its scrim";
  tester.tapBarrier();
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.exists(find::text("Courses")));

  openDrawer();
  // The drawer sits at the left, so a negative x pushes it towards its edge: 20 is too little to
  // close it, 200 is enough.
  tester.drag(find::text("Courses"), {-20, 0});
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::text("Courses"))) << "a short slow drag leaves it open";
  tester.drag(find::text("Courses"), {-200, 0});
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.exists(find::text("Courses")));
}

TEST_F(KeyActionsTest, MessagesReadInAColourThatStandsOutFromTheirBar) {
  // One run without a colour, which falls back to the default, then a light yellow and a dark
  // blue. No single text colour suits both of the last two, so the bar has to choose by its
  // background.
  for (std::optional<Color> background : {std::optional<Color>(), std::optional<Color>(0xFFFFF59D), std::optional<Color>(0xFF1565C0)}) {
    messengerKey.currentState()->showSnackBar(SnackBar({.backgroundColor = background, .content = Text("Saved")}));
    tester.pump();
    const TextStyle style = DefaultTextStyle::of(tester.element(find::text("Saved")));
    ASSERT_TRUE(style.color);
    EXPECT_GE(contrastRatio(*style.color, background.value_or(SnackBar::defaultBackground)), 4.5);
    // Removes this bar before the next one is shown, so that the finder for the same text meets
    // only one match.
    messengerKey.currentState()->clearSnackBars();
    tester.pump();
  }
}

}  // namespace
