/*
 * Builds the text inputs and the vertical tab bar, acts on them as a user would, and checks both
 * what they draw and what they report to the caller. A test shows a view, finds the EditableText
 * or Container underneath, and reads its properties. Taps are followed by a pump, since the tree
 * shows the new state only after a rebuild. Results that leave the view arrive through callbacks,
 * a text controller or a notifier held by the test.
 */
#include "app/ui/inputs/input_field.h"
#include "app/ui/inputs/label_with_input.h"
#include "app/ui/inputs/vertical_tab_bar.h"
#include "tests/app/ui/ui_fixture.h"

using namespace engine;

namespace app::testing {
namespace {

class InputsTest : public UiTest {
 protected:
  // Looks the view up anew on each call, because a rebuild replaces it and an older reference
  // would show the earlier state.
  const EditableText& field() { return static_cast<const EditableText&>(tester.element(find::byType<EditableText>()).view()); }
};

TEST_F(InputsTest, AFieldWithoutKeyboardTypeIsAPasswordFieldWithAnEyeToggle) {
  show(InputField({.hint = "Password"}));
  EXPECT_TRUE(field().obscureText);
  tester.tap(find::byIcon(Icons::visibility));
  tester.pump();
  EXPECT_FALSE(field().obscureText);
  EXPECT_TRUE(tester.exists(find::byIcon(Icons::visibilityOff)));
}

TEST_F(InputsTest, TheEyeIconOnlyComesWithTheFieldsOwnLook) {
  struct Case {
    std::optional<TextInputType> keyboardType;
    std::optional<InputDecoration> decoration;
    bool obscured;
  };
  // The first case has a keyboard type, so its text is readable and there is nothing to toggle.
  // The second has none and is obscured, but the caller's decoration takes the place of the
  // field's own look, and the eye icon goes with it.
  const Case cases[] = {
      {TextInputType::emailAddress, std::nullopt, false},
      {std::nullopt, InputDecoration{.hintText = "replaced"}, true},
  };
  for (const auto& c : cases) {
    // An unrelated view in between drops the previous field's state, so one case's obscured flag
    // cannot carry over into the next.
    show(Text("fresh field"));
    show(InputField({.hint = "Email", .keyboardType = c.keyboardType, .decoration = c.decoration}));
    EXPECT_EQ(field().obscureText, c.obscured);
    EXPECT_FALSE(tester.exists(find::byType<IconButton>()));
    EXPECT_TRUE(tester.exists(find::text("Email"))) << "the hint is the field's own";
  }
}

TEST_F(InputsTest, ValidationMessagesArriveThroughErrorText) {
  struct Case {
    std::optional<std::string> errorText;
    bool showsError;
  };
  // Only a missing errorText means that there is no error. An empty string still sets showsError,
  // with an empty message below.
  const Case cases[] = {{"Enter a valid email", true}, {"", true}, {std::nullopt, false}};
  for (const auto& c : cases) {
    show(InputField({.keyboardType = TextInputType::emailAddress, .errorText = c.errorText}));
    EXPECT_EQ(field().showsError, c.showsError);
    if (c.errorText) {
      ASSERT_TRUE(field().below.as<Text>());
      EXPECT_EQ(field().below.as<Text>()->data, *c.errorText) << "an empty message marks the border only";
    }
  }
}

TEST_F(InputsTest, EditsAndSubmitsReachTheCaller) {
  std::vector<std::string> changes;
  int submits = 0;
  TextEditingController controller;
  show(InputField({.controller = &controller,
                   .keyboardType = TextInputType::text,
                   .onSubmitted = [&] { ++submits; },
                   .onChanged = [&](const std::string& text) { changes.push_back(text); }}));
  // The whole text arrives as a single edit, so one change is expected and not one for each
  // letter.
  tester.enterText(find::byType<InputField>(), "Asha");
  field().onSubmit();
  EXPECT_EQ(changes, (std::vector<std::string>{"Asha"}));
  EXPECT_EQ(controller.text(), "Asha");
  EXPECT_EQ(submits, 1);
}

TEST_F(InputsTest, LabelWithInputNeverShowsTheLabelIcon) {
  show(LabelWithInput({.icon = Icons::person, .label = "Full name", .keyboardType = TextInputType::name}));
  EXPECT_TRUE(tester.exists(find::text("Full name")));
  EXPECT_FALSE(tester.exists(find::byIcon(Icons::person)));

  // Hiding the label removes only its text; the input below it is still built.
  show(LabelWithInput({.label = "Full name", .keyboardType = TextInputType::name, .hideLabel = true}));
  EXPECT_FALSE(tester.exists(find::text("Full name")));
  EXPECT_TRUE(tester.exists(find::byType<InputField>()));
}

TEST_F(InputsTest, TheVerticalTabBarOpensOnTheFirstTabAndReportsTaps) {
  // The notifier starts at 2 while the bar highlights index 0, so the two disagree until the first
  // tap. Reading the start value from the notifier would blacken the third tab instead.
  ValueNotifier<int> selected(2);
  show(VerticalTabBar(selected));
  // Collects the tabs' fill colours in order. Each Container found must have a decoration with a
  // colour, as both are dereferenced unchecked.
  auto fills = [&] {
    std::vector<Color> out;
    for (Element* e : tester.all(find::byType<Container>())) out.push_back(*static_cast<const Container&>(e->view()).decoration->color);
    return out;
  };
  EXPECT_EQ(fills(), (std::vector<Color>{Colors::black, Colors::white, Colors::white}));
  EXPECT_EQ(selected.value(), 2) << "opening does not write the notifier";

  tester.tap(find::text("View Result"));
  tester.pump();
  // The notifier held 2 already, so it is the black fill moving to the third tab that shows the
  // tap was taken.
  EXPECT_EQ(selected.value(), 2);
  EXPECT_EQ(fills(), (std::vector<Color>{Colors::white, Colors::white, Colors::black}));
  tester.tap(find::text("Upload Assignment"));
  tester.pump();
  EXPECT_EQ(selected.value(), 1);
}

}  // namespace
}  // namespace app::testing
