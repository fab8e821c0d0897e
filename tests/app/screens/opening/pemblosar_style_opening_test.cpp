/*
 * Draws the welcome screen and checks the size, spacing and colours of its two buttons and where
 * they lead. The tests read the view objects behind the elements rather than pixels, finding a
 * button by the key on the box around it. The last test taps through to the opening and back, with
 * the stack at one route in between.
 */
#include <gtest/gtest.h>

#include "app/screens/opening/opening.h"
#include "app/screens/opening/pemblosar_style_opening.h"
#include "app/screens/opening/welcome_screen.h"
#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"
#include "tests/app/ui/ui_fixture.h"

namespace app {
namespace {

using namespace engine;

class PemblosarStyleOpeningTest : public testing::UiTest {
 protected:
  // The box around the button labelled `label`.
  const SizedBox& boxOf(const std::string& label) {
    // The label is also the key of the box itself, so the keyed view has to be a SizedBox.
    return *dynamic_cast<const SizedBox*>(&tester.element(find::byKey(ValueKey<std::string>(label))).view());
  }
  template <class B>
  const B& button(const std::string& label) {
    // The key sits on the box and not on the button, so the button is searched for by type below
    // it. B must be the class that label is drawn with.
    return *dynamic_cast<const B*>(&tester.element(descendantOf(find::byKey(ValueKey<std::string>(label)), find::byType<B>())).view());
  }
};

TEST_F(PemblosarStyleOpeningTest, TwoButtonsOf300By50TwentyApartFortyAboveTheBottom) {
  show(customWelcomeScreen());
  EXPECT_EQ(boxOf("Login").width, 300);
  EXPECT_EQ(boxOf("Login").height, 50);
  EXPECT_EQ(boxOf("Sign Up").height, 50);
  EXPECT_EQ(boxOf("Sign Up").width, 300);

  const auto& column = *dynamic_cast<const Column*>(&tester.element(find::byType<Column>()).view());
  ASSERT_EQ(column.children.size(), 3u);
  EXPECT_EQ(column.children[1].as<SizedBox>()->height, 20);
  // The strip is told from other Positioned views by having no top and a Column as its child.
  const auto& placed = *dynamic_cast<const Positioned*>(&tester.element(find::byPredicate("button strip", [](const Element& e) {
                          const auto* p = dynamic_cast<const Positioned*>(&e.view());
                          return p && !p->top.has_value() && p->child && p->child.as<Column>();
                        })).view());
  EXPECT_EQ(placed.bottom, 40);
}

TEST_F(PemblosarStyleOpeningTest, SignUpColoursFollowTheirArguments) {
  struct Case {
    const char* name;
    PemblosarStyleOpening screen;
    Color border;
    Color fill;
  };
  // One colour alone goes to the border and leaves the fill transparent. With three, the second is
  // the border and the third the fill.
  const std::vector<Case> cases = {
      {"this edition: white label only", PemblosarStyleOpening(Colors::white), Colors::white, Colors::transparent},
      {"all three", PemblosarStyleOpening(Color(0xFF0654B1), Color(0xFFAEAEAE), Colors::white), Color(0xFFAEAEAE), Colors::white},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    show(c.screen);
    const auto& style = *button<OutlinedButton>("Sign Up").style;
    EXPECT_EQ(style.side->color, c.border);
    EXPECT_EQ(style.backgroundColor, c.fill);
    EXPECT_EQ(style.elevation, 0);
    EXPECT_EQ(style.borderRadius, BorderRadius::circular(20));
  }
}

TEST_F(PemblosarStyleOpeningTest, LoginUsesTheSignInStyleAndBothOpenTheOpeningAboveIt) {
  show(customWelcomeScreen());
  const auto& login = *button<ElevatedButton>("Login").style;
  EXPECT_EQ(login.backgroundColor, Color(0xFF009967));
  EXPECT_EQ(login.elevation, 5);
  for (const char* label : {"Login", "Sign Up"}) {
    SCOPED_TRACE(label);
    tester.tap(find::text(label));
    tester.pumpAndSettle();
    EXPECT_EQ(routeCount(), 2u);
    EXPECT_TRUE(tester.exists(find::byType<Opening>()));
    // Going back leaves one route, so the second label starts where the first did.
    tester.pageBack();
    tester.pumpAndSettle();
    EXPECT_EQ(routeCount(), 1u);
  }
}

}  // namespace
}  // namespace app
