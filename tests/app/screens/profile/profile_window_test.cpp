/*
 * Checks layout, colours and dialog behaviour by driving a rendered window: taps and key presses
 * go in, widget rectangles and grabbed pixels come out. Each test mounts its page through
 * showSignedIn, directly or by way of openSettings(), and waits for a known text before it
 * measures or taps, because a rectangle means nothing until the page is laid out. Rectangles are
 * compared with the controller's window rectangle, colours with a grabbed image. Some tests also
 * save the grab as a PNG in the test output directory, for a person to look at.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/helpers/page_route.h"
#include "app/screens/pedometer/pedometer_screens.h"
#include "app/screens/setting/setting.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::text;

// The settings page and the walk screens in the real (offscreen) window, signed in as the
// sample student.
class ProfileWindowTest : public testing::RealWindowFixture {
 protected:
  // Containment is for the whole rectangle, so a widget that sticks out by one pixel fails. The
  // check is not fatal, so a test that asks about several widgets reports each one that is off.
  void expectInsideWindow(const engine::Finder& finder) {
    EXPECT_TRUE(controller->rect().contains(driver->rectOf(finder))) << finder.description() << " is off the window";
  }
  // Whether the drawn text at `finder` has pixels close to `color`.
  bool drawnIn(const engine::Finder& finder, QColor color) {
    // One grab serves the whole scan, so the pixels compared belong to the same frame. The box
    // indexes the image directly, which needs both to use the same coordinates.
    const QImage image = driver->grab();
    const QRect box = driver->rectOf(finder);
    // QRect's right() and bottom() are the last column and row inside the box, hence <= and not <.
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        // A channel may differ by up to 39, which lets antialiased glyph edges count. For the red
        // 244, 67, 54 used below, a pixel passes with red 205 to 255, green 28 to 106 and blue 15
        // to 93. One such pixel is enough.
        if (std::abs(pixel.red() - color.red()) < 40 && std::abs(pixel.green() - color.green()) < 40 &&
            std::abs(pixel.blue() - color.blue()) < 40)
          return true;
      }
    return false;
  }

  // Opens the settings page once the student is stored, as the page reads the student when built.
  void openSettings() {
    // The button's handler runs later, on the tap, and holds the builder's context by reference,
    // so that context must still be alive then.
    showSignedIn(engine::Builder([](engine::BuildContext& context) -> engine::ViewRef {
      return engine::Scaffold({.body = engine::Center(engine::TextButton(
                                   {.onPressed = [&context] { moveTo(context, std::make_shared<Setting>()); },
                                    .child = engine::Text("open")}))});
    }));
    // A failed ASSERT here leaves openSettings() but not the test that called it; that test goes
    // on to its own first waitFor.
    ASSERT_TRUE(driver->waitFor(text("open")));
    driver->tap(text("open"));
  }
};

TEST_F(ProfileWindowTest, TheSettingsPageShowsTheProfileAndKeepsItsButtonsInsideTheWindow) {
  openSettings();
  // The tree dump is built only if the assertion fails, so it costs nothing on a pass.
  ASSERT_TRUE(driver->waitFor(text("Asha Verma"), std::chrono::seconds(20))) << driver->dumpTree();
  ASSERT_TRUE(driver->waitFor(text("Disable Account")));
  for (const char* shown : {"Asha Verma", "9876543210", "Logout", "Disable Account"}) expectInsideWindow(text(shown));
  EXPECT_LT(driver->rectOf(text("Asha Verma")).bottom(), driver->rectOf(text("Logout")).top());
  EXPECT_TRUE(drawnIn(text("Disable Account"), QColor(0xF4, 0x43, 0x36))) << "the account link is red";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/settings.png");

  // Opens the question and takes it back, so the test ends without having confirmed the logout.
  driver->tap(text("Logout"));
  ASSERT_TRUE(driver->waitFor(text("Are you sure you want to logout?")));
  expectInsideWindow(text("OK"));
  driver->tap(text("Cancel"));
  EXPECT_TRUE(driver->waitUntilGone(text("Are you sure you want to logout?")));
}

// The logout confirmation stays for a click beside it and answers Escape as its Cancel: the
// student stays signed in on the settings page.
TEST_F(ProfileWindowTest, EscapeAnswersTheLogoutConfirmationAsItsCancel) {
  openSettings();
  ASSERT_TRUE(driver->waitFor(text("Logout"), std::chrono::seconds(20))) << driver->dumpTree();
  driver->tap(text("Logout"));
  const auto question = text("Are you sure you want to logout?");
  ASSERT_TRUE(driver->waitFor(question));
  driver->tapAt({5, 5});
  // The predicate is never true, so this pumps events for the full 200 ms. Without it the next
  // check could pass simply because a closing dialog had not yet had time to go.
  driver->pumpUntil([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_TRUE(driver->exists(question)) << "a click beside it leaves it";
  driver->pressKey(Qt::Key_Escape);
  EXPECT_TRUE(driver->waitUntilGone(question)) << "Escape closes it";
  EXPECT_TRUE(driver->exists(engine::find::byType<Setting>())) << "as Cancel does: still on the settings page";
  EXPECT_TRUE(driver->exists(text("Asha Verma")));
}

// "Start Walking" shows under the End button, not over it.
TEST_F(ProfileWindowTest, TheStartMessageLeavesTheEndButtonInReach) {
  showSignedIn(std::make_shared<RecordingWalkScreen>());
  ASSERT_TRUE(driver->waitFor(text("Start"), std::chrono::seconds(20))) << driver->dumpTree();
  driver->tap(text("Start"));
  ASSERT_TRUE(driver->waitFor(text("Start Walking")));
  ASSERT_TRUE(driver->waitFor(text("End")));
  // Measured after both waits above, since the message and the End button appear only once Start
  // has been tapped.
  const QRect message = driver->rectOf(engine::find::byType<engine::SnackBar>());
  const QRect end = driver->rectOf(text("End"));
  expectInsideWindow(text("End"));
  // Asks for a real gap: an End label whose bottom is at 500 needs the message to start at 511 or
  // lower down the window.
  EXPECT_LT(end.bottom() + 10, message.top()) << "the message is below the button";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/walk_started.png");
  // The return of Start shows that the tap reached the button and was not taken by something lying
  // over it.
  driver->tap(text("End"));
  EXPECT_TRUE(driver->waitFor(text("Start")));
}

// The walks page names itself in its bar.
TEST_F(ProfileWindowTest, TheWalksPageIsTitledInItsBar) {
  showSignedIn(std::make_shared<YourWalksScreen>());
  ASSERT_TRUE(driver->waitFor(text("Your Walks"), std::chrono::seconds(20))) << driver->dumpTree();
  // Looking for the text alone would also pass if the words stood in the page body, so its
  // rectangle has to lie within the bar's.
  const QRect bar = driver->rectOf(engine::find::byType<engine::AppBar>());
  EXPECT_TRUE(bar.contains(driver->rectOf(text("Your Walks")))) << "the title is in the app bar";
}

TEST_F(ProfileWindowTest, TheRecordingScreenDrawsItsTimerAndButtonOnThePinkGround) {
  showSignedIn(std::make_shared<RecordingWalkScreen>());
  ASSERT_TRUE(driver->waitFor(text("00:00"), std::chrono::seconds(20))) << driver->dumpTree();
  expectInsideWindow(text("Start"));
  expectInsideWindow(text("0 Footsteps"));
  const QImage image = driver->grab();
  // A point near the left edge at half height, taken as background. The two limits below accept a
  // range of pinks, while white, with green at 255, fails the second.
  const QColor ground = image.pixelColor(5, controller->rect().height() / 2);
  EXPECT_GT(ground.red(), 200);
  EXPECT_LT(ground.green(), 180) << "the pink ground";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/recording_walk.png");
}

}  // namespace
}  // namespace app
