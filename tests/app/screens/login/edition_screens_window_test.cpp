/*
 * Drives the editions' first screens, sign-in and sign-up in a real window with clicks and key
 * presses, and checks them by geometry and grabbed pixels as well as by the view tree. A test
 * picks an edition by index, starts the app and follows its way on, in most cases through the
 * common opening that the editions share. From there a sign-in passes the code entry and reaches
 * the age check or the longer form that the edition asks for. Saved pictures are not compared with
 * anything; the assertions read the live window.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "app/config/flavor_config.h"
#include "app/helpers/session_rules.h"
#include "app/screens/home/home.h"
#include "app/screens/login/ostravelle_login_disclaimer_screen.h"
#include "app/screens/onboarding/trevolasko_login_onboarding.h"
#include "app/screens/opening/opening.h"
#include "app/screens/opening/ostravelle_welcome_screen.h"
#include "app/screens/opening/pemblosar_style_opening.h"
#include "app/screens/otp/otp_authentication.h"
#include "app/screens/signup/norvalest_otp_sign_up_registration.h"
#include "app/ui/inputs/input_field.h"
#include "app/ui/inputs/pin_code_field.h"
#include "engine/nav/modal_routes.h"
#include "engine/qt/renderer.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::byKey;
using engine::find::byType;
using engine::find::text;
using Key = engine::ValueKey<std::string>;

// The edition screens in the real window, each edition by its index, driven as a student would.
class EditionScreensWindowTest : public testing::RealWindowFixture {
 protected:
  void startAs(int edition) {
    // The flavour has to be set before the app starts, since it decides the first screen.
    config().flavor = flavorAt(edition);
    startRealApp();
  }
  // Signs the number in with the sample code, from the common opening.
  void signInFromTheOpening(const std::string& number) {
    // A failed ASSERT_TRUE leaves only this helper and not the calling test, so callers wait
    // themselves for the screen they expect next.
    ASSERT_TRUE(driver->waitFor(byType<Opening>())) << driver->dumpTree();
    typeLoginEntry(number);
    driver->pressKey(Qt::Key_Return);
    ASSERT_TRUE(driver->waitFor(byType<OtpAuthentication>(), std::chrono::seconds(20))) << driver->dumpTree();
    driver->enterText(byType<PinCodeField>(), "4321");
    driver->pressKey(Qt::Key_Return);
  }
  QColor pixel(QPoint at) { return driver->grab().pixelColor(at); }
  // Sums the differences of the three channels: 0 for equal colours, 765 (3 × 255) between black
  // and white. Alpha is not compared.
  static int distance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
  }
  // Null when the element has no render node; otherwise the node's own field pointer.
  QLineEdit* nativeField(engine::Element& field) {
    engine::RenderNode* node = controller->renderer().node(field);
    return node ? node->field : nullptr;
  }
};

TEST_F(EditionScreensWindowTest, AClickOnTheEntryOpensASheetSizedToItWhoseTypingShowsOnThePage) {
  startAs(435);
  ASSERT_TRUE(driver->waitFor(text("Login"), std::chrono::seconds(20))) << driver->dumpTree();
  driver->tap(text("Login"));
  ASSERT_TRUE(driver->waitFor(byType<Opening>()));
  // The opening can be found while the screen being left is still there, so the next click waits
  // until that screen's text has gone.
  ASSERT_TRUE(driver->waitUntilGone(text("Sign Up")));
  driver->tap(byType<InputField>());
  const auto sheet = byType<engine::BottomSheetFrame>();
  ASSERT_TRUE(driver->waitFor(sheet)) << driver->dumpTree();
  // Page and sheet both have a field while the sheet is open, so the search is limited to the
  // sheet.
  const auto sheetField = engine::descendantOf(sheet, byType<engine::TextField>());
  driver->enterText(sheetField, "9876543210");
  ASSERT_TRUE(driver->waitFor(sheetField));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/entry_sheet.png");

  const QRect card = driver->rectOf(descendantOf(sheet, byType<engine::Container>()).first());
  // QRect::bottom() is top + height - 1, so a card touching the window's edge ends on row height()
  // - 1.
  EXPECT_EQ(card.bottom(), controller->height() - 1) << "the sheet stands on the window's bottom edge";
  EXPECT_LT(card.height(), 120) << "sized to the field and its padding of 16";
  // Eight pixels below the top lies within the padding of 16, so this reads the card's own colour
  // and not the field's.
  EXPECT_EQ(pixel({card.center().x(), card.top() + 8}), QColor(Qt::white));

  // With the sheet open there are two editable texts, and first() takes the page's. Once the sheet
  // has closed, the plain finder is enough.
  engine::Element& page = driver->element(byType<engine::EditableText>().first());
  ASSERT_TRUE(nativeField(page));
  EXPECT_EQ(nativeField(page)->text().toStdString(), "9876543210") << "the page beneath shows what was typed";
  driver->pressKey(Qt::Key_Escape);
  EXPECT_TRUE(driver->waitUntilGone(sheet));
  EXPECT_EQ(nativeField(driver->element(byType<engine::EditableText>()))->text().toStdString(), "9876543210");
}

TEST_F(EditionScreensWindowTest, AStyledOpeningWithOnlyALabelColourDrawsAnUnfilledOutlineInIt) {
  startAs(324);  // label 0xFFD12C29 alone
  const auto signUp = byKey(Key("Sign Up"));
  ASSERT_TRUE(driver->waitFor(signUp, std::chrono::seconds(20))) << driver->dumpTree();
  const QRect button = driver->rectOf(signUp);
  driver->grab().save(BF_TEST_OUTPUT_DIR "/outlined_sign_up.png");
  // The label colour without its leading alpha byte FF.
  const QColor red(0xD1, 0x2C, 0x29);
  const QImage shown = driver->grab();
  int nearest = 765;
  // Looks at five columns at mid-height, from one pixel outside the left edge to three inside, and
  // keeps the closest match, so the outline need not fall on an exact pixel. The start value 765
  // is the largest distance possible.
  for (int x = button.left() - 1; x <= button.left() + 3; ++x) nearest = std::min(nearest, distance(shown.pixelColor(x, button.center().y()), red));
  EXPECT_LT(nearest, 90) << "the outline is in the label colour";
  // This point is clear of the outline on both sides. It must be far from red and also equal the
  // pixel ten to the left of the button at the same height, which rules out a fill of another
  // colour.
  const QPoint inside{button.left() + 20, button.top() + 8};
  EXPECT_GT(distance(shown.pixelColor(inside), red), 120) << "and nothing fills it";
  EXPECT_EQ(shown.pixelColor(inside), shown.pixelColor(button.left() - 10, button.top() + 8)) << "the ground shows through";
}

TEST_F(EditionScreensWindowTest, TheOnboardingButtonSpansTheWindowUpTo500) {
  startAs(442);
  ASSERT_TRUE(driver->waitFor(byType<TrevolaskoLoginOnboarding>(), std::chrono::seconds(20))) << driver->dumpTree();
  const auto button = byKey(Key("Get Started"));
  // At 400 the button takes the whole width; at 1000 it stops at 500.
  for (auto [width, expected] : {std::pair{400, 400}, std::pair{1000, 500}}) {
    SCOPED_TRACE(width);
    controller->resize(width, 800);
    // The new width is polled for, because the layout may follow the resize some frames later.
    ASSERT_TRUE(driver->pumpUntil([&] { return driver->exists(button) && driver->rectOf(button).width() == expected; }))
        << driver->rectOf(button).width();
  }
}

// Each first screen's way on is drawn inside the window and opens the common opening.
TEST_F(EditionScreensWindowTest, EveryFirstScreensControlsLieInTheWindow) {
  struct Case {
    int edition;
    const char* control;
  };
  for (const Case& c : {Case{300, "Sign Up"}, Case{247, "Get Started"}, Case{419, "Get Started"}, Case{417, "Get Started"},
                        Case{442, "Get Started"}}) {
    SCOPED_TRACE(c.edition);
    // The first case starts the app, which sets up the driver; the later ones keep that window and
    // change edition through a sign-out.
    if (!driver) {
      startAs(c.edition);
    } else {
      // A sign-out lands on the first screen of the edition now set.
      config().flavor = flavorAt(c.edition);
      auto signedOut = SessionRules::logOut(nullptr);
      ASSERT_TRUE(driver->pumpUntil([&] { return signedOut.isReady(); }));
    }
    const auto control = byKey(Key(c.control));
    ASSERT_TRUE(driver->waitFor(control, std::chrono::seconds(20))) << driver->dumpTree();
    driver->grab().save(QString(BF_TEST_OUTPUT_DIR "/first_screen_%1.png").arg(c.edition));
    // contains() needs the whole rectangle inside, so a control that is partly cut off fails as
    // well.
    EXPECT_TRUE(controller->rect().contains(driver->rectOf(control))) << c.control << " is off the window";
    // The tap leaves the app on the common opening, from where the next case signs out.
    driver->tap(control);
    EXPECT_TRUE(driver->waitFor(byType<Opening>())) << driver->dumpTree();
  }
}

TEST_F(EditionScreensWindowTest, TheOnboardingsTwoButtonsShareTheRowAndRegisterOpensTheSignUpEntry) {
  startAs(398);
  const auto login = byKey(Key("Login")), signUp = byKey(Key("Register"));
  ASSERT_TRUE(driver->waitFor(signUp, std::chrono::seconds(20))) << driver->dumpTree();
  driver->grab().save(BF_TEST_OUTPUT_DIR "/onboarding.png");
  const QRect left = driver->rectOf(login), right = driver->rectOf(signUp);
  EXPECT_EQ(left.width(), right.width());
  EXPECT_EQ(left.height(), 48);
  // QRect::right() is the last column inside, hence the extra - 1: a button ending at column 191
  // and the next starting at 204 leave 204 - 191 - 1 = 12 free columns.
  EXPECT_EQ(right.left() - left.right() - 1, 12);
  EXPECT_GT(left.top(), controller->height() / 2) << "on the white panel over the lower half";

  driver->tap(signUp);
  ASSERT_TRUE(driver->waitFor(byType<Opening>())) << driver->dumpTree();
  // Login and Register lead to the same opening, so the screen type alone would not prove the
  // right entry was opened; these words do.
  EXPECT_TRUE(driver->exists(text("Sign Up")));
  EXPECT_TRUE(driver->exists(engine::find::textContaining("secure OTP")));
}

// A missing picture of another edition is a plain grey box; the age check then holds the way in.
TEST_F(EditionScreensWindowTest, TheAgeCheckAfterASignInLeadsToHomeAndBackKeepsTheSession) {
  startAs(247);
  ASSERT_TRUE(driver->waitFor(byType<OstravelleWelcomeScreen>(), std::chrono::seconds(20))) << driver->dumpTree();
  const QRect picture = driver->rectOf(byType<engine::Image>().first());
  // The centre pixel is enough to tell the plain grey box from a drawn picture.
  EXPECT_EQ(pixel(picture.center()), QColor(0xEE, 0xEE, 0xEE)) << "the picture this build lacks is a plain placeholder";
  driver->tap(text("Get Started"));
  signInFromTheOpening("9876543210");
  ASSERT_TRUE(driver->waitFor(byType<OstravelleLoginDisclaimerScreen>(), std::chrono::seconds(20))) << driver->dumpTree();
  driver->grab().save(BF_TEST_OUTPUT_DIR "/age_check.png");
  const QRect no = driver->rectOf(byKey(Key("No"))), yes = driver->rectOf(byKey(Key("Yes")));
  EXPECT_EQ(no.width(), yes.width());
  EXPECT_EQ(no.height(), 45);
  // The gap is counted as between the onboarding's buttons, free columns only.
  EXPECT_EQ(yes.left() - no.right() - 1, 20);

  driver->tap(text("Yes"));
  ASSERT_TRUE(driver->waitFor(byType<Home>(), std::chrono::seconds(20)));
  // Alt+Left is the window's back action. The check lies beneath Home in the navigation, so going
  // back uncovers it.
  driver->pressKey(Qt::Key_Left, Qt::AltModifier);
  ASSERT_TRUE(driver->waitUntilGone(byType<Home>())) << "back from Home returns to the check";
  EXPECT_TRUE(driver->exists(byType<OstravelleLoginDisclaimerScreen>()));
  // The stored user is what tells a mere step back from a sign-out: it must still be there.
  auto stored = wait(storage::LocalRepo().getUserData());
  EXPECT_TRUE(stored) << "still signed in";
}

TEST_F(EditionScreensWindowTest, BackOnTheAgeCheckSignsOutToTheWelcome) {
  startAs(247);
  ASSERT_TRUE(driver->waitFor(byType<OstravelleWelcomeScreen>(), std::chrono::seconds(20))) << driver->dumpTree();
  driver->tap(text("Get Started"));
  signInFromTheOpening("9876543210");
  ASSERT_TRUE(driver->waitFor(byType<OstravelleLoginDisclaimerScreen>(), std::chrono::seconds(20))) << driver->dumpTree();
  // The same kind of step back, taken one screen earlier, ends the session: the stored user is
  // gone and the welcome returns.
  driver->pressKey(Qt::Key_Escape);
  ASSERT_TRUE(driver->waitFor(byType<OstravelleWelcomeScreen>(), std::chrono::seconds(20))) << driver->dumpTree();
  // The check must have left the tree, not just be covered by the welcome.
  EXPECT_FALSE(driver->exists(byType<OstravelleLoginDisclaimerScreen>()));
  auto stored = wait(storage::LocalRepo().getUserData());
  EXPECT_FALSE(stored) << "signed out";
}

TEST_F(EditionScreensWindowTest, AnIncompleteAccountOfTheLongerFormsEditionGetsIt) {
  startAs(179);
  ASSERT_TRUE(driver->waitFor(byType<Opening>(), std::chrono::seconds(20))) << driver->dumpTree();
  // This number's account is incomplete, so the code leads to the longer form and not to Home.
  signInFromTheOpening("9988776655");
  ASSERT_TRUE(driver->waitFor(byType<NorvalestOtpSignUpRegistration>(), std::chrono::seconds(20))) << driver->dumpTree();
  driver->grab().save(BF_TEST_OUTPUT_DIR "/longer_sign_up.png");
  for (const char* shown : {"Register Account", "Name", "Phone Number", "E-Mail Address", "Password", "State", "City"})
    EXPECT_TRUE(driver->exists(text(shown))) << shown;
  // The terms are left unaccepted before this tap, so the form must answer with the message and
  // not register.
  driver->tap(text("Register"));
  EXPECT_TRUE(driver->waitFor(text("Agree the Terms and Conditions to proceed.")));
}

}  // namespace
}  // namespace app
