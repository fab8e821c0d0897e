/*
 * Checks the extra registration field in its three parts: the option filter, the free text mode
 * and the picker mode. The filter is a static function and is called directly, while the other
 * tests show the widget with a controller and a notifier owned by the fixture, so the result can
 * be read from outside and survives a rebuild. In text mode the controller follows the typing. In
 * picker mode it changes only when an option is tapped or submitted with the key.
 */
#include <gtest/gtest.h>

#include "app/screens/signup/additional_registration_field_widget.h"
#include "app/ui/inputs/label_with_input.h"
#include "engine/nav/key_actions.h"
#include "engine/widgets/widgets.h"
#include "tests/app/ui/ui_fixture.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;

TEST(AdditionalRegistrationFieldOptions, MatchAnyPartIgnoringCaseAndBlanks) {
  const std::vector<std::string> states = {"Delhi", " Goa ", "Himachal Pradesh", "Madhya Pradesh"};
  using W = AdditionalRegistrationFieldWidget;
  EXPECT_EQ(W::matchingOptions(states, "elh"), std::vector<std::string>{"Delhi"});
  EXPECT_EQ(W::matchingOptions(states, "DELHI"), std::vector<std::string>{"Delhi"});
  // Blanks around the query are ignored, but the entry comes back exactly as it was given, with
  // its own blanks.
  EXPECT_EQ(W::matchingOptions(states, "  goa"), std::vector<std::string>{" Goa "});
  EXPECT_EQ(W::matchingOptions(states, "pradesh"), (std::vector<std::string>{"Himachal Pradesh", "Madhya Pradesh"}));
  EXPECT_EQ(W::matchingOptions(states, ""), states) << "an empty query offers every entry, in order";
  EXPECT_TRUE(W::matchingOptions({}, "a").empty());
}

class AdditionalRegistrationFieldTest : public testing::UiTest {
 protected:
  // The options take plain pointers to the fixture's members, so the fixture keeps ownership and
  // has to outlive the widget. Whatever a test passes for these two is overwritten.
  void showField(AdditionalRegistrationFieldOptions options) {
    options.controller = &value;
    options.valueNotifier = &picked;
    show(engine::Column({.children = {AdditionalRegistrationFieldWidget(std::move(options))}}));
  }
  engine::TextEditingController value;
  engine::ValueNotifier<std::string> picked;
};

TEST_F(AdditionalRegistrationFieldTest, WithoutALabelNothingShowsAndTheValueStaysEmpty) {
  showField({.isDropdown = true, .dropdownItems = std::vector<std::string>{"Delhi"}});
  EXPECT_FALSE(tester.exists(byType<LabelWithInput>()));
  EXPECT_TRUE(value.text().empty());
}

TEST_F(AdditionalRegistrationFieldTest, TextModeWritesTheControllerAsTyped) {
  showField({.label = "College"});
  EXPECT_TRUE(tester.exists(text("College")));
  tester.enterText(byType<LabelWithInput>(), "St. Xavier's");
  tester.pump();
  EXPECT_EQ(value.text(), "St. Xavier's");
}

TEST_F(AdditionalRegistrationFieldTest, PickerWritesOnlyAPickAndDropsUnpickedTextOnRebuild) {
  showField({.label = "State", .isDropdown = true, .dropdownItems = std::vector<std::string>{"Delhi", "Goa"}});
  tester.tap(byType<engine::TextField>());
  tester.enterText(byType<LabelWithInput>(), "Delhi");
  tester.pump();
  EXPECT_TRUE(value.text().empty()) << "typing an option exactly is not picking it";
  ASSERT_EQ(tester.count(text("Delhi")), 2u) << "the typed text and the one option";

  // The same options again, so the field is rebuilt and not exchanged for another. Unpicked text
  // lives in the text field's own controller, apart from the value, which is why that controller
  // is the one read below.
  show(engine::Column({.children = {AdditionalRegistrationFieldWidget(
      {.label = "State", .isDropdown = true, .controller = &value, .dropdownItems = std::vector<std::string>{"Delhi", "Goa"},
       .valueNotifier = &picked})}}));
  const auto& typed = static_cast<const engine::TextField&>(tester.element(byType<engine::TextField>()).view());
  EXPECT_TRUE(typed.controller->text().empty()) << "the unpicked text is gone at the form's rebuild";

  tester.tap(byType<engine::TextField>());
  // "go" leaves "Goa" as the only option, and tapping it must write both the controller and the
  // notifier.
  tester.enterText(byType<LabelWithInput>(), "go");
  tester.pump();
  tester.tap(text("Goa"));
  tester.pump();
  EXPECT_EQ(value.text(), "Goa");
  EXPECT_EQ(picked.value(), "Goa");
}

TEST_F(AdditionalRegistrationFieldTest, TheArrowsMoveTheHighlightRoundTheListAndEnterPicksIt) {
  using engine::KeyAction;
  const auto states = std::vector<std::string>{"Delhi", "Goa", "Gujarat"};
  struct Case {
    std::vector<KeyAction> arrows;
    std::string picked;
  };
  // The highlight starts at index 0 of three. Down, down, up goes 0, 1, 2, 1 and picks "Goa". One
  // up wraps from 0 to 2, "Gujarat". Three downs go 0, 1, 2, 0, back to "Delhi".
  for (const auto& [arrows, expected] : {Case{{}, "Delhi"},
                                         Case{{KeyAction::moveDown, KeyAction::moveDown, KeyAction::moveUp}, "Goa"},
                                         Case{{KeyAction::moveUp}, "Gujarat"},
                                         Case{{KeyAction::moveDown, KeyAction::moveDown, KeyAction::moveDown}, "Delhi"}}) {
    // Each case starts without the pick of the one before.
    value.clear();
    showField({.label = "State", .isDropdown = true, .dropdownItems = states});
    tester.tap(byType<engine::TextField>());
    tester.pump();
    for (KeyAction arrow : arrows) EXPECT_TRUE(tester.pressKey(arrow));
    tester.pump();
    EXPECT_TRUE(tester.pressKey(KeyAction::submit));
    tester.pump();
    EXPECT_EQ(value.text(), expected) << arrows.size() << " arrows";
    // An open list would show the option a second time beside the text in the field, so a count of
    // one means the list is gone.
    EXPECT_EQ(tester.count(text(expected)), 1u) << "the list closes with the pick";
  }
  // Typing offers new options, and the highlight starts again at the first of them.
  value.clear();
  showField({.label = "State", .isDropdown = true, .dropdownItems = states});
  tester.tap(byType<engine::TextField>());
  // Moves the highlight to index 1. Typing "g" then leaves "Goa" and "Gujarat". Had the index been
  // kept, submit would pick "Gujarat", so getting "Goa" proves the return to 0.
  tester.pressKey(KeyAction::moveDown);
  tester.enterText(byType<LabelWithInput>(), "g");
  tester.pump();
  tester.pressKey(KeyAction::submit);
  tester.pump();
  EXPECT_EQ(value.text(), "Goa");
}

}  // namespace
}  // namespace app
