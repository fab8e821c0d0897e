// The input field's own look and its scroll into view, and the upload panel over the platform's
// picker.
#include <filesystem>

#include "app/helpers/bottom_sheet_helper.h"
#include "app/ui/inputs/input_field.h"
#include "app/ui/sheets/upload_media_pop_up.h"
#include "platform/pickers/fake_image_picker.h"
#include "tests/app/ui/ui_fixture.h"

using namespace engine;
using Path = std::filesystem::path;

namespace app::testing {
namespace {

// Reads the built field back as an EditableText, so the tests compare what InputField passes down
// to it, such as hint, outline and error text.
class InputFieldLookTest : public UiTest {
 protected:
  // The cast holds because the finder matched on this very type. A new show replaces the view, so
  // the reference is fetched again for each check and not kept.
  const EditableText& field(std::size_t index = 0) {
    return static_cast<const EditableText&>(tester.element(find::byType<EditableText>().at(index)).view());
  }
};

TEST_F(InputFieldLookTest, TheHintIsSize15AndTheErrorRedOrInvisibleWhenEmpty) {
  show(InputField({.hint = "Email", .keyboardType = TextInputType::emailAddress, .errorText = "Enter a valid email"}));
  EXPECT_EQ(field().hint.as<Text>()->style->fontSize, InputField::hintFontSize);
  EXPECT_EQ(field().below.as<Text>()->style->color, Colors::red);
  EXPECT_EQ(field().outline, (BorderSide{.color = Colors::red, .width = 1}));
  EXPECT_EQ(field().counter, nullptr);

  // An empty errorText still counts as an error: its text gets font size 0, so no words are seen,
  // while the outline stays red. The maxLength of 40 is there to show that a limit brings no
  // counter with it.
  show(InputField({.keyboardType = TextInputType::emailAddress, .maxLength = 40, .errorText = ""}));
  EXPECT_EQ(field().below.as<Text>()->style->fontSize, 0);
  EXPECT_EQ(field().outline, (BorderSide{.color = Colors::red, .width = 1}));
  EXPECT_EQ(field().counter, nullptr) << "no character counter";

  show(InputField({.keyboardType = TextInputType::emailAddress}));
  EXPECT_EQ(field().outline, (BorderSide{.color = InputField::borderColor, .width = 1}));
}

TEST_F(InputFieldLookTest, ATappedFieldTakesTheFocusAndScrollsToTheTop) {
  FocusNode focus;
  ScrollController scroll;
  show(ListView::builder(
      30,
      [&](BuildContext&, int i) -> ViewRef {
        // Only row 12 carries the focus node. With rows 60 high its top lies at 12 * 60 = 720, the
        // offset the list has to reach at the end.
        return InputField({.keyboardType = TextInputType::text, .focusNode = i == 12 ? &focus : nullptr});
      },
      {.controller = &scroll}, 60.0));
  tester.scrollUntilVisible(find::byType<InputField>().last(), 200);
  tester.drag(find::byType<ListView>(), {0, 10000});  // back to the top
  // Steps of 100 stop once the row comes into view, short of the top, so the tap below still has
  // some way to scroll.
  tester.scrollUntilVisible(find::byPredicate("the focused field", [&](const Element& e) {
    auto* v = dynamic_cast<const InputField*>(&e.view());
    return v && v->focusNode == &focus;
  }), 100);
  const double before = scroll.offset();
  ASSERT_LT(before, 12 * 60);
  // The InputField and the EditableText inside it hold the same node, so the type check is what
  // picks the input itself as the target.
  tester.tap(find::byPredicate("the focused field's input", [&](const Element& e) {
    auto* v = dynamic_cast<const EditableText*>(&e.view());
    return v && v->focusNode == &focus;
  }));
  EXPECT_TRUE(focus.hasFocus());
  // Halfway through, the offset must lie strictly between the start and 720, which a plain jump
  // would fail. The second 150 ms bring it to rest exactly at 720.
  tester.pump(std::chrono::milliseconds(150));
  EXPECT_GT(scroll.offset(), before);
  EXPECT_LT(scroll.offset(), 12 * 60);
  tester.pump(std::chrono::milliseconds(150));
  tester.pump();
  EXPECT_DOUBLE_EQ(scroll.offset(), 12 * 60);
}

class UploadPanelTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    platform::installImagePicker(picker);
    show(Text("Home"));
  }
  void TearDown() override {
    // The picker is installed outside the fixture, so it is taken out again here and the next test
    // does not inherit it.
    platform::installImagePicker(nullptr);
    UiTest::TearDown();
  }
  Future<std::optional<Path>> openPanel() {
    // The future completes with the panel's result when the sheet closes. Settling before the
    // return means that callers can tap a choice at once.
    auto result = sheets.showCustomBottomSheet<Path>(contextOf(find::text("Home")), false,
                                                     [](BuildContext&) -> ViewRef { return UploadMediaPopUp(); });
    tester.pumpAndSettle();
    return result;
  }

  std::shared_ptr<platform::FakeImagePicker> picker = std::make_shared<platform::FakeImagePicker>();
  BottomSheetHelper sheets;
};

TEST_F(UploadPanelTest, EachChoiceAsksThePlatformPickerForItsSource) {
  picker->answers = {Path("/home/student/Pictures/sheet.png")};
  auto picked = capture(openPanel());
  tester.tap(find::text("Choose from gallery"));
  tester.pumpAndSettle();
  ASSERT_TRUE(picked->has_value());
  // There are two optionals to unwrap: the outer one is filled when the future completes, the
  // inner one holds the picked path.
  EXPECT_EQ(**picked, std::optional<Path>("/home/student/Pictures/sheet.png"));

  // A machine that has a camera hands its picture back the same way.
  picker->answers = {Path("/tmp/photo.jpg")};
  auto photo = capture(openPanel());
  tester.tap(find::text("Take a Picture"));
  tester.pumpAndSettle();
  ASSERT_TRUE(photo->has_value());
  EXPECT_EQ(**photo, std::optional<Path>("/tmp/photo.jpg"));
  // The fake keeps its list across both openings, so this checks the order of the requests as well
  // as their sources.
  EXPECT_EQ(picker->asked, (std::vector<platform::PickSource>{platform::PickSource::gallery, platform::PickSource::camera}));
}

TEST_F(UploadPanelTest, WithoutACameraThePanelSaysSoAndStays) {
  // The panel is meant to stay open here, so nobody waits for its result. No answer has been given
  // to the fake either, which is what leads to the camera message.
  openPanel().ignore();
  tester.tap(find::text("Take a Picture"));
  tester.pump();
  EXPECT_TRUE(tester.exists(find::text(UploadMediaPopUp::cameraUnavailableMessage)));
  EXPECT_TRUE(tester.exists(find::byType<UploadMediaPopUp>()));

  // An exception as the answer makes the pick itself fail. The panel has to survive that and stay
  // open for another choice.
  picker->answers = {std::make_exception_ptr(std::runtime_error("portal gone"))};
  tester.tap(find::text("Choose from gallery"));
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::byType<UploadMediaPopUp>())) << "a broken chooser is not reported";
}

}  // namespace
}  // namespace app::testing
