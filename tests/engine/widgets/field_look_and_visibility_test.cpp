// The decoration's hint, error and outline as the field hands them to the backend, and
// scrolling a field into view.
#include <gtest/gtest.h>

#include "engine/testing/view_tester.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace {

// Five distinct sides, one for each state, so a match in the outline table below shows exactly
// which border the field picked.
const BorderSide kEnabled{.color = 0xFFD4D4D4, .width = 1};
const BorderSide kFocused{.color = 0xFF843CD3, .width = 1};
const BorderSide kError{.color = Colors::red, .width = 1};
const BorderSide kFocusedError{.color = 0xFF880E4F, .width = 2};
const BorderSide kDisabled{.color = 0xFFEEEEEE, .width = 1};

// Reads the view the TextField hands on, by finding the EditableText built inside it. The cast is
// unchecked and rests on the finder having matched by that very type. Tests call this again after
// a pump instead of keeping the reference, because a rebuild can put another view in the element.
const EditableText& shownField(ViewTester& tester) {
  return static_cast<const EditableText&>(tester.element(find::byType<EditableText>()).view());
}

TEST(FieldLookTest, TheHintIsGreyInItsStyleAndGoesWithTheFirstCharacter) {
  ViewTester tester;
  // The hint style gives a size but no colour, and the field's own size differs. So 15 can only
  // have come from hintStyle, and the colour only from the field's default.
  tester.pumpView(TextField({.decoration = {.hintText = "Mobile number", .hintStyle = TextStyle{.fontSize = 15}},
                             .style = TextStyle{.fontSize = 13}}));
  const Text* hint = shownField(tester).hint.as<Text>();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->data, "Mobile number");
  EXPECT_EQ(hint->style->color, TextField::hintColor);
  EXPECT_EQ(hint->style->fontSize, 15);
  tester.enterText(find::byType<TextField>(), "9");
  tester.pump();
  // With text in the field the hint is not passed on as an empty Text: it is null, once the pump
  // has rebuilt the field.
  EXPECT_EQ(shownField(tester).hint, nullptr);
}

TEST(FieldLookTest, TheErrorIsRedUnderTheFieldAndAnEmptyOneOnlyMarksIt) {
  struct Case {
    std::optional<std::string> errorText;
    std::optional<TextStyle> errorStyle;
    bool showsError;
    double fontSize;
  };
  // An absent error and an empty one are different states. With nullopt there is nothing below the
  // field, and the loop stops before the font size, so that row's 0 is never compared. With "" the
  // field still counts as wrong: it keeps a Text with no characters at size 0 and takes the error
  // outline.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, false, 0},
      {"Enter your name", std::nullopt, true, TextField::errorFontSize},
      {"", TextStyle{.fontSize = 0}, true, 0},
  };
  for (const Case& c : cases) {
    ViewTester tester;
    tester.pumpView(TextField({.decoration = {.errorText = c.errorText, .errorStyle = c.errorStyle, .errorBorder = kError}}));
    const EditableText& field = shownField(tester);
    EXPECT_EQ(field.showsError, c.showsError);
    if (!c.showsError) {
      EXPECT_EQ(field.below, nullptr);
      continue;
    }
    const Text* below = field.below.as<Text>();
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->data, *c.errorText);
    EXPECT_EQ(below->style->color, TextField::errorColor);
    EXPECT_EQ(below->style->fontSize, c.fontSize);
    EXPECT_EQ(field.outline, kError);
  }
}

TEST(FieldLookTest, TheOutlineFollowsTheFieldsState) {
  struct Case {
    const char* name;
    bool enabled;
    bool focused;
    std::optional<std::string> errorText;
    bool ownFocusedError;
    BorderSide expected;
  };
  // An error outranks focus. In the fourth row the field is focused and wrong but has no
  // focusedErrorBorder, so it shows kError and not kFocused. The fifth row differs from it only in
  // having that border.
  const std::vector<Case> cases = {
      {"enabled", true, false, std::nullopt, false, kEnabled},
      {"focused", true, true, std::nullopt, false, kFocused},
      {"error", true, false, "Wrong", false, kError},
      {"focused error falls back to error", true, true, "Wrong", false, kError},
      {"focused error", true, true, "Wrong", true, kFocusedError},
      {"disabled", false, false, std::nullopt, false, kDisabled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewTester tester;
    FocusNode focus;
    InputDecoration decoration{.errorText = c.errorText,
                               .enabledBorder = kEnabled,
                               .focusedBorder = kFocused,
                               .errorBorder = kError,
                               .disabledBorder = kDisabled,
                               .borderRadius = BorderRadius::circular(8)};
    if (c.ownFocusedError) decoration.focusedErrorBorder = kFocusedError;
    tester.pumpView(TextField({.focusNode = &focus, .decoration = decoration, .enabled = c.enabled}));
    // The outline is read after a further pump, so that the rebuild following the focus change has
    // happened.
    if (c.focused) {
      focus.requestFocus();
      tester.pump();
    }
    EXPECT_EQ(shownField(tester).outline, c.expected);
    EXPECT_EQ(shownField(tester).outlineRadius, BorderRadius::circular(8));
  }
}

TEST(FieldLookTest, OnlyAFilledFieldHandsOnItsFill) {
  struct Case {
    bool filled;
    std::optional<Color> fillColor;
    std::optional<Color> expected;
  };
  // A fill needs both the flag and a colour: a colour without the flag is held back, and the flag
  // without a colour gives nullopt, not some default.
  for (const Case& c : {Case{true, Color(0xFFF7F7F7), Color(0xFFF7F7F7)}, Case{false, Color(0xFFF7F7F7), std::nullopt},
                        Case{true, std::nullopt, std::nullopt}}) {
    ViewTester tester;
    tester.pumpView(TextField({.decoration = {.filled = c.filled, .fillColor = c.fillColor}}));
    EXPECT_EQ(shownField(tester).fillColor, c.expected) << c.filled;
  }
}

Key fieldKey(int index) { return ValueKey<int>(index); }

// Forty fields of 60 pixels in an 800-pixel window.
ViewRef longForm(ScrollController& scroll) {
  // The closing 60.0 fixes the row height, so row i starts at i * 60 and the tests can work out
  // offsets without measuring. All forty rows make 2400 pixels.
  return ListView::builder(
      40, [](BuildContext&, int i) -> ViewRef { return TextField({.key = fieldKey(i)}); },
      {.controller = &scroll}, 60.0);
}

TEST(EnsureVisibleTest, BringsAFieldToTheTopOverTheDurationOnTheCurve) {
  ViewTester tester;
  ScrollController scroll;
  tester.pumpView(longForm(scroll));
  // The list builds only the rows near the window, so row 20 has to be scrolled into being before
  // its element can be looked up. Where that leaves the list depends on the steps of 200, which is
  // why the start is read and not assumed.
  tester.scrollUntilVisible(find::byKey(fieldKey(20)), 200);
  const double start = scroll.offset();
  auto arrived = ensureVisible(tester.element(find::byKey(fieldKey(20))),
                               {.alignment = 0, .duration = std::chrono::milliseconds(300), .curve = Curves::easeInOut});
  tester.pump(std::chrono::milliseconds(150));
  // easeInOut is half-way at half time.
  EXPECT_NEAR(scroll.offset(), start + (20 * 60 - start) * Curves::easeInOut.transform(0.5), 1.0);
  EXPECT_FALSE(arrived.isReady());
  tester.pump(std::chrono::milliseconds(150));
  // A last pump that moves no time, before the final offset and the future are checked.
  tester.pump();
  EXPECT_DOUBLE_EQ(scroll.offset(), 20 * 60);
  EXPECT_TRUE(arrived.isReady());
}

TEST(EnsureVisibleTest, AlignmentAndTheEndsOfTheListBoundWhereItStops) {
  struct Case {
    int index;
    double alignment;
    double expected;
  };
  // 2400 pixels of rows less the 800 of the window: 1600 is the furthest the list can scroll.
  const double maxOffset = 40 * 60 - 800;
  // The target is index * 60 - alignment * (800 - 60), where 740 is the room left beside the row.
  // Row 10 at 0.5 gives 600 - 370 = 230, and row 30 at 1 gives 1800 - 740 = 1060. Row 38 at 0
  // would need 2280, so it is held at 1600.
  const std::vector<Case> cases = {
      {10, 0.5, 10 * 60 - 0.5 * (800 - 60)},
      {38, 0, maxOffset},  // the list ends first
      {30, 1, 30 * 60 - (800 - 60)},  // its trailing edge at the bottom
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("field " + std::to_string(c.index) + " at " + std::to_string(c.alignment));
    ViewTester tester;
    ScrollController scroll;
    tester.pumpView(longForm(scroll));
    tester.scrollUntilVisible(find::byKey(fieldKey(c.index)), 200);
    // Without a duration the list is at its target after one pump that moves no time. The test
    // reads the offset instead of waiting on the result, hence ignore().
    ensureVisible(tester.element(find::byKey(fieldKey(c.index))), {.alignment = c.alignment}).ignore();
    tester.pump();
    EXPECT_DOUBLE_EQ(scroll.offset(), c.expected);
  }

  // A field with no list around it has nothing to scroll, so the result is ready at once despite
  // the 300 ms asked for.
  ViewTester outside;
  outside.pumpView(Center(TextField()));
  auto done = ensureVisible(outside.element(find::byType<TextField>()), {.duration = std::chrono::milliseconds(300)});
  EXPECT_TRUE(done.isReady());
}

}  // namespace
