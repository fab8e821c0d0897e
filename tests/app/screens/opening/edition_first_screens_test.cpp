/*
 * Checks which first screen each edition index gives and where its controls lead. Each test sets
 * the flavor in the shared FlavorConfig, builds the screen with customWelcomeScreen() and shows it
 * as the home route. It then taps, moves the fake clock and counts routes. A derived fixture adds
 * a look at the picture showing, for the onboarding pages that turn by themselves.
 */
#include <gtest/gtest.h>

#include "app/config/flavor_config.h"
#include "app/screens/onboarding/quintaveo_login_onboarding.h"
#include "app/screens/onboarding/trevolasko_login_onboarding.h"
#include "app/screens/opening/creator_welcome_screen.h"
#include "app/screens/opening/opening.h"
#include "app/screens/opening/ostravelle_welcome_screen.h"
#include "app/screens/opening/pemblosar_style_opening.h"
#include "app/screens/opening/welcome_screen.h"
#include "app/screens/opening/yembrosk_style_opening.h"
#include "engine/widgets/widgets.h"
#include "tests/app/ui/ui_fixture.h"

namespace app {
namespace {

using namespace engine;
using namespace std::chrono_literals;

// Gives null when the element's view is of another type. Callers that dereference the result at
// once rely on their finder having matched that very type.
template <class V>
const V* viewOf(const Element& e) {
  return dynamic_cast<const V*>(&e.view());
}

class EditionFirstScreensTest : public testing::UiTest {
 protected:
  // This changes the one shared instance, so the edition stays in force until the next call.
  void asEdition(int index) { FlavorConfig::instance().flavor = flavorAt(index); }
  // The first screen of the edition at `index`, shown as the home route's page.
  void showFirstScreenOf(int index) {
    // The edition must be set before customWelcomeScreen() runs, because that call picks the
    // screen from the current flavor.
    asEdition(index);
    show(customWelcomeScreen());
    tester.pumpAndSettle();
  }
  std::string shownTypeOf(const Finder& finder) { return tester.element(finder).view().typeName(); }
};

TEST_F(EditionFirstScreensTest, EachIndexGivesItsScreenWithItsValues) {
  struct Case {
    int index;
    const char* screen;
  };
  // Neighbours of a special index are listed on purpose: 246 and 248 around 247, 4 and 6 around 5,
  // and 450 after 449 all give the common Opening. A range check in place of an exact match would
  // fail here.
  for (const Case& c : {Case{247, "OstravelleWelcomeScreen"}, Case{246, "Opening"}, Case{248, "Opening"},
                        Case{5, "PemblosarStyleOpening"}, Case{4, "Opening"}, Case{6, "Opening"}, Case{449, "PemblosarStyleOpening"},
                        Case{450, "Opening"}, Case{300, "YembroskStyleOpening"}, Case{361, "YembroskStyleOpening"},
                        Case{313, "QuintaveoLoginOnboarding"}, Case{398, "QuintaveoLoginOnboarding"},
                        Case{417, "SaldremontWelcomeScreen"}, Case{419, "RembroviWelcomeScreen"},
                        Case{442, "TrevolaskoLoginOnboarding"}}) {
    SCOPED_TRACE(c.index);
    asEdition(c.index);
    ViewRef screen = customWelcomeScreen();
    // typeName() includes the namespace, so the prefix is added to the bare names in the table.
    EXPECT_EQ(screen->typeName(), std::string("app::") + c.screen);
  }

  // The type alone does not settle an edition's look, so the colours handed to these two screens
  // are checked as well.
  asEdition(5);
  const auto* white = customWelcomeScreen().as<PemblosarStyleOpening>();
  ASSERT_TRUE(white);
  EXPECT_EQ(white->signUpTextColor, Colors::white);
  asEdition(300);
  const auto* yembrosk = customWelcomeScreen().as<YembroskStyleOpening>();
  ASSERT_TRUE(yembrosk);
  EXPECT_EQ(yembrosk->color, Colors::black);
}

// Every control that leads on opens the common opening above the welcome, which stays beneath.
TEST_F(EditionFirstScreensTest, EveryControlOpensTheOpeningAboveTheWelcome) {
  struct Case {
    int index;
    const char* control;
  };
  for (const Case& c : {Case{300, "Login"}, Case{300, "Sign Up"}, Case{247, "Get Started"}, Case{417, "Get Started"},
                        Case{419, "Get Started"}, Case{398, "Login"}, Case{398, "Register"}, Case{442, "Get Started"}}) {
    SCOPED_TRACE(std::to_string(c.index) + " " + c.control);
    showFirstScreenOf(c.index);
    // Finds the welcome by part of its type name, since the cases show different classes. The name
    // is used only in the failure message below.
    const std::string welcome = shownTypeOf(find::byPredicate("first screen", [](const Element& e) {
      return e.view().typeName().find("Opening") != std::string::npos || e.view().typeName().find("Welcome") != std::string::npos ||
             e.view().typeName().find("Onboarding") != std::string::npos;
    }));
    tester.tap(find::text(c.control));
    tester.pumpAndSettle();
    // The home route and the opening above it. A count of 1 would mean that the welcome had been
    // replaced and that back could not return to it.
    ASSERT_EQ(routeCount(), 2u);
    EXPECT_TRUE(tester.exists(find::byType<Opening>()));
    tester.pageBack();
    tester.pumpAndSettle();
    EXPECT_EQ(routeCount(), 1u);
    // The first screen of edition 300 is a YembroskStyleOpening, which must not be taken for an
    // Opening here.
    EXPECT_FALSE(tester.exists(find::byType<Opening>())) << "back shows " << welcome << " again";
  }
}

TEST_F(EditionFirstScreensTest, OstravelleLinksOpenTheMembershipSitesPages) {
  // Set before the screen is built, so the address is in place whenever the links read it.
  FlavorConfig::instance().membershipSiteUrl = "https://members.example";
  showFirstScreenOf(247);
  // The links are spans of a single text, the last RichText on the screen. Children 0 and 2 are
  // the two links and child 1 is the text between them. The handlers are only checked for being
  // set, not called.
  const auto& links = *viewOf<RichText>(tester.element(find::byType<RichText>().last()));
  EXPECT_EQ(links.text.plainText(), "Terms of service & Privacy Policy");
  ASSERT_EQ(links.text.children.size(), 3u);
  EXPECT_TRUE(links.text.children[0].onTap);
  EXPECT_TRUE(links.text.children[2].onTap);
}

class QuintaveoOnboardingTest : public EditionFirstScreensTest {
 protected:
  // The picture that is fully shown.
  std::string shownPicture() {
    // Stays empty when no layer has full opacity, so a search for a file name in it then fails.
    // Each AnimatedOpacity on the screen must have an Image as its child, because the location is
    // read without a check.
    std::string shown;
    for (Element* e : tester.all(find::byType<AnimatedOpacity>()))
      if (const auto* layer = viewOf<AnimatedOpacity>(*e); layer->opacity == 1.0) shown = layer->child.as<Image>()->location;
    return shown;
  }
};

TEST_F(QuintaveoOnboardingTest, PagesTurnEveryThreeSecondsAndComeBackAfterNine) {
  // Three pages of 3 seconds each make a round of 9, so the third pump below must bring the first
  // picture back.
  showFirstScreenOf(398);
  EXPECT_NE(shownPicture().find("onboarding_first.png"), std::string::npos);
  EXPECT_TRUE(tester.exists(find::textContaining("All Covered")));
  tester.pump(3s);
  EXPECT_NE(shownPicture().find("onboarding_second.png"), std::string::npos);
  EXPECT_TRUE(tester.exists(find::textContaining("Succeed Faster.")));
  tester.pump(3s);
  EXPECT_NE(shownPicture().find("onboarding_third.png"), std::string::npos);
  tester.pump(3s);
  EXPECT_NE(shownPicture().find("onboarding_first.png"), std::string::npos) << "after 9 s the first page again";
}

TEST_F(QuintaveoOnboardingTest, TheCycleRunsBeneathTheOpeningAndEndsWithTheScreen) {
  showFirstScreenOf(398);
  tester.tap(find::text("Login"));
  tester.pumpAndSettle();
  // The second picture stands from 3 to 6 seconds after the start. This wait and the settling
  // around both page changes must together stay below 6, or the third would show.
  tester.pump(3s);
  tester.pageBack();
  tester.pumpAndSettle();
  EXPECT_NE(shownPicture().find("onboarding_second.png"), std::string::npos) << "the cycle went on beneath";

  // Clears the whole stack, so the onboarding screen is removed and not merely covered as it was
  // by the opening above.
  nav().clearStackAndPush(makePageRoute({.builder = [](BuildContext&) { return Text("elsewhere"); }})).ignore();
  tester.pumpAndSettle();
  ASSERT_FALSE(tester.exists(find::byType<QuintaveoLoginOnboarding>()));
  // A full round, so a page turn still pending when the screen went would come due within it.
  tester.pump(9s);
  EXPECT_TRUE(tester.exists(find::text("elsewhere"))) << "a wait after the screen has gone changes nothing";
}

TEST_F(QuintaveoOnboardingTest, RegisterOpensTheSignUpOpeningWhoseLoginPutsAPlainOneInItsPlace) {
  showFirstScreenOf(398);
  tester.tap(find::text("Register"));
  tester.pumpAndSettle();
  ASSERT_TRUE(tester.exists(find::byType<Opening>()));
  EXPECT_TRUE(tester.exists(find::text("Sign Up")));
  EXPECT_TRUE(tester.exists(find::textContaining("We'll send you a secure OTP to verify your identity.")));
  EXPECT_FALSE(tester.exists(find::textContaining("Hey there,"))) << "the label block replaces the edition's header";

  // The link is a span inside the line of text and not an element of its own, so its handler is
  // called directly. The checked at(1) and the comparison of its text come first, to make sure it
  // is the right span.
  const auto& line = *viewOf<RichText>(tester.element(find::textContaining("Already have an account?")));
  ASSERT_EQ(line.text.children.at(1).text, " Login");
  line.text.children[1].onTap();
  tester.pumpAndSettle();
  EXPECT_EQ(routeCount(), 2u) << "the sign-up page was replaced, not covered";
  EXPECT_TRUE(tester.exists(find::byType<Opening>()));
  // The route count alone cannot tell the two openings apart. The missing "Sign Up" and the
  // returned greeting show that this is the plain one.
  EXPECT_FALSE(tester.exists(find::text("Sign Up")));
  EXPECT_TRUE(tester.exists(find::textContaining("Hey there,")));
}

TEST_F(EditionFirstScreensTest, TrevolaskoButtonSpansTheWindowUpTo500) {
  // The expected width is the smaller of the window's width and 500: 1000 gives 500, and 400 gives
  // 400.
  for (auto [width, expected] : {std::pair{1000.0, 500.0}, std::pair{400.0, 400.0}}) {
    SCOPED_TRACE(width);
    // The window is resized before the screen is shown, so each pass lays the button out at its
    // own width.
    tester.setWindowSize({width, 800});
    showFirstScreenOf(442);
    // Several SizedBoxes may be on the screen, so the right one is found through its child's key.
    // The null checks come first because a box need not have a child.
    const auto& box = *viewOf<SizedBox>(tester.element(find::byPredicate("the button's width", [](const Element& e) {
      const auto* box = viewOf<SizedBox>(e);
      return box && box->child && box->child->key == Key(ValueKey<std::string>("Get Started"));
    })));
    EXPECT_EQ(box.width, expected);
  }
}

}  // namespace
}  // namespace app
