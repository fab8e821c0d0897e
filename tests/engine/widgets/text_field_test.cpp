/*
 * Types into fields and checks what they keep, report and show. Typed text passes through the
 * formatters and the length limit before it reaches the controller and onChanged, so both see only
 * the shaped result. The form test follows the same path up to submission, and the others cover
 * who holds the focus and who owns the text. Where a test looks for changed text on screen, it
 * pumps first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "../testing/samples/signup_form_screen.h"
#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace {

TEST(TextFieldTest, FormattersAndLengthLimitShapeWhatIsTyped) {
  struct Case {
    std::vector<TextInputFormatter> formatters;
    std::optional<int> maxLength;
    std::string typed;
    std::string kept;
  };
  // The limit applies after the formatters. The first text holds twelve digits, cut to ten;
  // cutting it to ten characters first would have left only eight digits. The limit counts
  // characters and not bytes: the two letters kept in the last row take six bytes in UTF-8. The
  // cast to unsigned char is needed because isalpha is undefined for negative values, which the
  // bytes of such letters can be.
  const std::vector<Case> cases = {
      {{TextInputFormatters::digitsOnly()}, 10, "98a76-54321099", "9876543210"},
      {{TextInputFormatters::deny([](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; })}, {}, "12.5kg", "12.5"},
      {{TextInputFormatters::upperCase()}, {}, "ab12", "AB12"},
      {{}, 2, "नमस्ते", "नम"},
  };
  for (const Case& c : cases) {
    ViewTester tester;
    TextEditingController controller;
    std::vector<std::string> changes;
    tester.pumpView(TextField({.controller = &controller,
                               .maxLength = c.maxLength,
                               .inputFormatters = c.formatters,
                               .onChanged = [&](const std::string& text) { changes.push_back(text); }}));
    tester.enterText(find::byType<TextField>(), c.typed);
    EXPECT_EQ(controller.text(), c.kept) << c.typed;
    // One entry of text gives one change, already shaped; the raw text is never reported.
    EXPECT_EQ(changes, std::vector<std::string>{c.kept});
  }
}

TEST(TextFieldTest, TheSignUpFormValidatesBeforeItSubmits) {
  ViewTester tester;
  std::vector<samples::SignUp> submitted;
  tester.pumpView(samples::SignUpFormPage([&](const samples::SignUp& s) { submitted.push_back(s); }));
  // More than one text may read "Sign up", so the last match is taken as the button. All three
  // fields report their errors from this one tap.
  tester.tap(find::text("Sign up").last());
  tester.pump();
  EXPECT_TRUE(tester.exists(find::text("Enter your name")));
  EXPECT_TRUE(tester.exists(find::text("Enter a 10-digit number")));
  EXPECT_TRUE(tester.exists(find::text("Use at least 6 characters")));
  EXPECT_TRUE(submitted.empty());

  tester.enterText(find::byType<TextFormField>().at(0), "Asha");
  // The space is typed on purpose: the field drops it, and the ten digits left pass the check.
  tester.enterText(find::byType<TextFormField>().at(1), "98765 43210");
  tester.enterText(find::byType<TextFormField>().at(2), "secret1");
  tester.pump();
  auto texts = tester.visibleTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "secret1"), 0) << "the password is obscured";
  EXPECT_TRUE(tester.exists(find::text("9876543210")));

  // The icon uncovers the password without altering it, as the submitted value below confirms.
  tester.tap(find::byIcon(Icons::visibility));
  tester.pump();
  EXPECT_TRUE(tester.exists(find::text("secret1")));

  tester.tap(find::text("Sign up").last());
  tester.pump();
  EXPECT_FALSE(tester.exists(find::text("Enter your name")));
  ASSERT_EQ(submitted.size(), 1u);
  EXPECT_EQ(submitted[0].phone, "9876543210");
  EXPECT_EQ(submitted[0].password, "secret1");
}

TEST(TextFieldTest, FocusMovesBetweenFieldsAndCanBeDropped) {
  ViewTester tester;
  FocusNode first, second;
  tester.pumpView(Column({.children = {TextField({.focusNode = &first, .autofocus = true}), TextField({.focusNode = &second})}}));
  EXPECT_TRUE(first.hasFocus());
  tester.tap(find::byType<TextField>().at(1));
  EXPECT_FALSE(first.hasFocus());
  EXPECT_TRUE(second.hasFocus());
  // The manager is reached through the first field but drops the focus held by the second, so it
  // serves both.
  FocusManager::of(tester.element(find::byType<TextField>().at(0))).unfocus();
  EXPECT_FALSE(second.hasFocus());
}

}  // namespace

namespace {

TEST(TextFieldTest, AFieldThatLosesItsControllerKeepsTheTextInOneOfItsOwn) {
  ViewTester tester;
  TextEditingController given("Draft answer");
  ValueNotifier<bool> withController(true);
  tester.pumpView(ValueListenableBuilder<bool>(withController, [&given](BuildContext&, const bool& with) -> ViewRef {
    return TextField({.controller = with ? &given : nullptr});
  }));
  // The rebuild passes a null controller. The field carries the text over into one of its own, so
  // later typing shows on screen while the given controller keeps "Draft answer".
  withController.setValue(false);
  tester.pump();
  EXPECT_TRUE(tester.exists(find::text("Draft answer")));
  tester.enterText(find::byType<TextField>(), "New text");
  tester.pump();
  EXPECT_EQ(given.text(), "Draft answer");
  EXPECT_TRUE(tester.exists(find::text("New text")));
}

}  // namespace
