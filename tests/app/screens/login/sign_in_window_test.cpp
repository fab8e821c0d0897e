/*
 * Drives the sign-in, home and sign-up screens in a real window with clicks, typing and keys, and
 * checks what the window then shows. The first two tests go through openLoginEntry and
 * typeLoginEntry to the code screen, where one code is refused and another leads to Home. The
 * third puts the sign-up form in as the root view and makes a new driver for it. Screen changes
 * are waited for before the next input goes out, so inputs and waits must keep their order.
 */
#include <gtest/gtest.h>

#include "app/screens/home/home.h"
#include "app/screens/opening/opening.h"
#include "app/screens/otp/otp_authentication.h"
#include "app/screens/signup/otp_sign_up.h"
#include "engine/nav/key_actions.h"
#include "app/ui/inputs/input_field.h"
#include "app/ui/inputs/pin_code_field.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;

// The sign-in screens and the home shell's drawer, walked in the real window as a student
// would: clicks where things are drawn, typing into the native fields, Enter, Escape, Alt+Left.
class SignInWindowTest : public testing::RealWindowFixture {
 protected:
  // Leaves the test on the number entry, ready for typeLoginEntry. The first wait gets 20 seconds
  // because it includes the start of the whole app.
  void openLoginEntry() {
    startRealApp();
    ASSERT_TRUE(driver->waitFor(text("Login"), std::chrono::seconds(20))) << driver->dumpTree();
    driver->tap(text("Login"));
    ASSERT_TRUE(driver->waitFor(byType<Opening>())) << driver->dumpTree();
    // Finding Opening is not enough: the step ends once "Sign Up" has left the tree too, so later
    // taps don't meet the page before.
    ASSERT_TRUE(driver->waitUntilGone(text("Sign Up")));
  }
  // QRect::contains holds only when the whole rectangle lies within the window, so a message cut
  // off at an edge fails as well.
  void expectInsideWindow(const engine::Finder& finder) {
    EXPECT_TRUE(controller->rect().contains(driver->rectOf(finder))) << finder.description() << " is off the window";
  }
};

TEST_F(SignInWindowTest, AFailedSignInSaysSoReadablyAndEnterAndTheBackKeysWalkTheCodeScreen) {
  openLoginEntry();
  typeLoginEntry("12345");
  // The sheet has to be gone before "Next" is tapped; this way the short number is sent by the
  // button and not by Enter.
  driver->pressKey(Qt::Key_Escape);
  ASSERT_TRUE(driver->waitUntilGone(byType<engine::BottomSheetFrame>())) << "Escape closes the entry's sheet";
  driver->tap(text("Next"));
  const auto invalid = text("Enter a valid email / phone number");
  ASSERT_TRUE(driver->waitFor(invalid));
  expectInsideWindow(invalid);
  EXPECT_GE(messageContrast(invalid), 4.5) << "the message reads against its bar";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/sign_in_message.png");

  typeLoginEntry("9876543210");
  driver->pressKey(Qt::Key_Return);
  ASSERT_TRUE(driver->waitFor(byType<OtpAuthentication>())) << "Enter sends the number";

  driver->pressKey(Qt::Key_Escape);
  ASSERT_TRUE(driver->waitUntilGone(byType<OtpAuthentication>())) << "Escape goes back";
  // The number is typed anew after each way back, which also shows that the entry still works
  // after returning.
  typeLoginEntry("9876543210");
  driver->pressKey(Qt::Key_Return);
  ASSERT_TRUE(driver->waitFor(byType<OtpAuthentication>()));
  driver->pressKey(Qt::Key_Left, Qt::AltModifier);
  ASSERT_TRUE(driver->waitUntilGone(byType<OtpAuthentication>())) << "Alt+Left goes back";

  typeLoginEntry("9876543210");
  driver->pressKey(Qt::Key_Return);
  ASSERT_TRUE(driver->waitFor(byType<OtpAuthentication>()));
  driver->enterText(byType<PinCodeField>(), "1111");
  driver->pressKey(Qt::Key_Return);
  ASSERT_TRUE(driver->waitFor(text("Invalid OTP"))) << "Enter sends the code";
  expectInsideWindow(text("Invalid OTP"));
  EXPECT_GE(messageContrast(text("Invalid OTP")), 4.5);
}

TEST_F(SignInWindowTest, TheCodeByEnterOpensHomeWhoseDrawerClosesByATapBesideItEscapeOrADrag) {
  openLoginEntry();
  typeLoginEntry("9876543210");
  driver->pressKey(Qt::Key_Escape);
  ASSERT_TRUE(driver->waitUntilGone(byType<engine::BottomSheetFrame>()));
  driver->tap(text("Next"));
  ASSERT_TRUE(driver->waitFor(byType<OtpAuthentication>()));
  driver->enterText(byType<PinCodeField>(), "4321");
  driver->pressKey(Qt::Key_Return);
  ASSERT_TRUE(driver->waitFor(byType<Home>(), std::chrono::seconds(20))) << driver->dumpTree();

  const auto menu = engine::find::byKey(engine::ValueKey<std::string>("home-drawer-button"));
  const auto drawer = byType<engine::Drawer>();
  // A lambda without a return value, since ASSERT_* returns from the function it stands in. It is
  // run before each way of closing, so each starts from an open drawer.
  auto openDrawer = [&] {
    ASSERT_TRUE(driver->waitFor(menu)) << driver->dumpTree();
    driver->tap(menu);
    ASSERT_TRUE(driver->waitFor(drawer)) << "the menu button opens the drawer";
  };
  openDrawer();
  driver->grab().save(BF_TEST_OUTPUT_DIR "/drawer_open.png");
  const QRect shown = driver->rectOf(drawer);
  EXPECT_EQ(shown.left(), 0);
  EXPECT_LT(shown.width(), controller->width());
  // Halfway between the drawer's right edge and the window's: a drawer 300 wide in a window 1000
  // wide has right() 299, so the tap lands at x = 649.
  driver->tapAt({(shown.right() + controller->width()) / 2, controller->height() / 2});
  EXPECT_TRUE(driver->waitUntilGone(drawer)) << "a tap beside the drawer closes it";

  openDrawer();
  driver->pressKey(Qt::Key_Escape);
  EXPECT_TRUE(driver->waitUntilGone(drawer)) << "Escape closes it";

  openDrawer();
  // The drawer sits at x = 0, so a negative x offset drags it towards its own edge.
  driver->drag(drawer, {-160, 0});
  EXPECT_TRUE(driver->waitUntilGone(drawer)) << "a drag towards its edge closes it";
  // Closing took away the drawer alone; Home is still beneath it.
  EXPECT_TRUE(driver->exists(byType<Home>()));
}

// The sign-up form from the keyboard: Tab stops at every control in order, the state picker
// too, and Space ticks the terms box; the ring around a focused control stays off the labels.
TEST_F(SignInWindowTest, TabWalksTheSignUpFormThroughTheStatePickerAndSpaceTicksTheTerms) {
  // The form is set as the root view directly, without the sign-in steps, and the driver is made
  // after that so that it works on the new tree.
  controller->setRootView(Mirelo(NetworkHelper(), std::make_shared<OtpSignUp>("9988776655")));
  driver = std::make_unique<engine::testing::QtDriver>(*controller);
  const auto picker = byType<engine::DropdownButton<std::string>>();
  const auto terms = byType<engine::Checkbox>();
  ASSERT_TRUE(driver->waitFor(terms, std::chrono::seconds(20))) << driver->dumpTree();
  // Tab needs a starting point: the tap puts the focus into the form's first text field.
  driver->tap(byType<engine::TextField>().first());
  bool pickerReached = false;
  // At most 12 Tabs, so a focus that skips the terms box or goes in circles ends in a failed check
  // instead of an endless loop.
  for (int i = 0; i < 12 && engine::focusedElement(driver->root()) != &driver->element(terms); ++i) {
    driver->pressKey(Qt::Key_Tab);
    driver->pump();
    if (engine::focusedElement(driver->root()) == &driver->element(picker)) {
      pickerReached = true;
      // The ring is drawn around the picker, clear of the "Select State" label above it.
      const QRect label = driver->rectOf(text("Select State"));
      const QImage image = driver->grab();
      const QColor ring(0x21, 0x96, 0xF3);
      int onLabel = 0;
      // bottom() and right() are the last pixels inside a QRect, hence <=: a label 10 high from y
      // = 50 covers 50 to 59. Only exact matches of the ring's colour count, not blended edge
      // pixels.
      for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x) onLabel += image.pixelColor(x, y) == ring;
      EXPECT_EQ(onLabel, 0) << "no focus ring over the label";
    }
  }
  EXPECT_TRUE(pickerReached) << "Tab stops at the state picker";
  ASSERT_EQ(engine::focusedElement(driver->root()), &driver->element(terms)) << "and then at the terms box";
  {
    // The ring hugs the box, clear of "I agree with " beside it.
    driver->pump();
    const QImage image = driver->grab();
    const QRect label = driver->rectOf(text("I agree with "));
    const QRect box = driver->rectOf(terms);
    const QColor ring(0x21, 0x96, 0xF3);
    int onLabel = 0, nearBox = 0;
    for (int y = label.top(); y <= label.bottom(); ++y)
      for (int x = label.left(); x <= label.right(); ++x) onLabel += image.pixelColor(x, y) == ring;
    // The scan reaches 6 pixels beyond the box on each side, because the ring lies around it: a
    // box 18 wide is scanned over 30 columns.
    for (int y = box.top() - 6; y <= box.bottom() + 6; ++y)
      for (int x = box.left() - 6; x <= box.right() + 6; ++x) nearBox += image.pixelColor(x, y) == ring;
    EXPECT_EQ(onLabel, 0) << "no focus ring over the box's label";
    EXPECT_GT(nearBox, 20) << "the ring is drawn round the box";
  }
  driver->pressKey(Qt::Key_Space);
  // The view is fetched from the element again on each poll, so the value read is the current one
  // and not that of a view kept from before the key press.
  EXPECT_TRUE(driver->pumpUntil([&] { return static_cast<const engine::Checkbox&>(driver->element(terms).view()).value; }))
      << "Space ticks it";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/sign_up_keys.png");
}

}  // namespace
}  // namespace app
