/*
 * Taps the login entry and checks that the bottom sheet it opens holds a second view of the page's
 * own text field, with the same controller and focus node. The first test steps the fake clock
 * through the delay before the field takes the focus. The second types in the sheet, submits, and
 * follows the navigator until the sheet is gone and the code screen is up.
 */
#include <gtest/gtest.h>

#include "app/screens/opening/opening.h"
#include "app/screens/otp/otp_authentication.h"
#include "app/ui/inputs/input_field.h"
#include "engine/nav/modal_routes.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/screen_fixture.h"

namespace app {
namespace {

using engine::find::byType;
using namespace std::chrono_literals;

// The login entry's field opens the same field in a sheet above the page.
class EntrySheetTest : public testing::ScreenFixture {
 protected:
  void openSheet() {
    show(Opening());
    tester->tap(byType<InputField>());
    tester->pump();
    ASSERT_EQ(tester->navigator().routes().size(), 2u) << "the tap opened the sheet";
    tester->pumpAndSettle();
  }
  engine::Finder sheetField() { return descendantOf(byType<engine::BottomSheetFrame>(), byType<engine::TextField>()); }
  // While the sheet is open both it and the page hold a TextField, so this counts on the page's
  // coming first in the tree. Offstage views are included so that the page is found even when it
  // is covered.
  engine::Finder pageField() { return byType<engine::TextField>().includingOffstage().first(); }
  const engine::TextField& fieldAt(const engine::Finder& finder) {
    return static_cast<const engine::TextField&>(tester->element(finder).view());
  }
};

TEST_F(EntrySheetTest, TheSheetHoldsTheSameFieldPaddedOnWhiteAndTakesTheFocusAfter100ms) {
  show(Opening());
  tester->tap(byType<InputField>());
  const engine::TextField& page = fieldAt(pageField());
  // The tap may already have focused the shared node. Dropping the focus here means that the focus
  // seen at 100 ms can only have been taken after this point: 99 ms gives false, 1 ms more gives
  // true.
  page.focusNode->unfocus();
  tester->pump(99ms);
  EXPECT_FALSE(page.focusNode->hasFocus());
  tester->pump(1ms);
  EXPECT_TRUE(page.focusNode->hasFocus()) << "the field takes the focus 100 ms after the sheet opens";
  tester->pumpAndSettle();

  const engine::TextField& sheet = fieldAt(sheetField());
  EXPECT_EQ(sheet.controller, page.controller) << "one controller";
  EXPECT_EQ(sheet.focusNode, page.focusNode) << "one focus";
  const auto& card = static_cast<const engine::Container&>(
      tester->element(descendantOf(byType<engine::BottomSheetFrame>(), byType<engine::Container>()).first()).view());
  EXPECT_EQ(card.padding, (engine::EdgeInsets{16, 16, 16, 16})) << "no keyboard on the desktop";
  EXPECT_EQ(card.decoration->color, engine::Colors::white);
  EXPECT_EQ(card.decoration->borderRadius, (engine::BorderRadius{.topLeft = 16, .topRight = 16}));
}

TEST_F(EntrySheetTest, WhatIsTypedInTheSheetIsThePagesAndEnterThereGoesOn) {
  openSheet();
  tester->enterText(sheetField(), "9876543210");
  tester->pump();
  EXPECT_EQ(fieldAt(pageField()).controller->text(), "9876543210");

  // The key goes to whatever holds the focus, which is the sheet's field after the text was
  // entered there.
  tester->pressKey(engine::KeyAction::submit);
  tester->pump();
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<OtpAuthentication>()); })) << tester->dumpTree();
  tester->pumpAndSettle();
  EXPECT_FALSE(tester->exists(byType<engine::BottomSheetFrame>())) << "Enter closed the sheet";
  EXPECT_EQ(tester->navigator().routes().size(), 2u) << "the code screen above the entry";
}

}  // namespace
}  // namespace app
