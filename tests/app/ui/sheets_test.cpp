/*
 * Opens bottom sheets over a plain page, drives them with taps, and checks the result each one
 * hands back or what is still on screen. A sheet is opened through the fixture's helper, the
 * frames are left to settle, and only then is it tapped or closed. A fake gallery picker is
 * installed for the length of a test, so that a pick, a cancelled pick and a failed one can be
 * played without a real dialog.
 */
#include <filesystem>

#include "app/helpers/asset_helper.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/ui/buttons.h"
#include "app/ui/sheets/image_picker.h"
#include "app/ui/sheets/pdf_option_bottom_sheet.h"
#include "app/ui/sheets/upload_media_pop_up.h"
#include "tests/app/ui/ui_fixture.h"

using namespace engine;
using Path = std::filesystem::path;

namespace app::testing {
namespace {

class FakePicker final : public ImagePicker {
 public:
  Future<std::optional<Path>> pickImageFromGallery() override {
    // Counted before the outcome is chosen, so a failing request counts too.
    ++asked;
    if (fail) return Future<std::optional<Path>>::failed(std::make_exception_ptr(std::runtime_error("no portal")));
    return Future<std::optional<Path>>::ready(answer);
  }
  std::optional<Path> answer;
  bool fail = false;
  int asked = 0;
};

class SheetsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The picker is shared by the whole process, so TearDown has to take the fake out again or
    // later tests would still reach it.
    ImagePicker::setInstance(picker);
    show(Text("Home"));
  }
  void TearDown() override {
    ImagePicker::setInstance(nullptr);
    UiTest::TearDown();
  }
  BuildContext& home() { return contextOf(find::text("Home")); }

  std::shared_ptr<FakePicker> picker = std::make_shared<FakePicker>();
  BottomSheetHelper sheets;
};

TEST_F(SheetsTest, ASheetReturnsWhatItIsClosedWith) {
  auto chosen = capture(sheets.showCustomBottomSheet<std::string>(home(), false, [](BuildContext& context) -> ViewRef {
    return PrimaryButton({.onPressed = [&context] { Navigator::of(context).pop("Hindi"); }, .text = "Hindi"});
  }));
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::byType<ClipRRect>()));
  tester.tap(find::text("Hindi"));
  tester.pumpAndSettle();
  ASSERT_TRUE(chosen->has_value());
  // The outer optional says that the future completed, the inner one carries the sheet's result. A
  // dismissed sheet, as below, completes with an empty inner value.
  EXPECT_EQ(**chosen, std::optional<std::string>("Hindi"));

  auto dismissed = capture(sheets.showCustomBottomSheet<std::string>(home(), true, [](BuildContext&) -> ViewRef { return Text("Sort"); }));
  tester.pumpAndSettle();
  tester.tapBarrier();
  tester.pumpAndSettle();
  ASSERT_TRUE(dismissed->has_value());
  EXPECT_EQ(**dismissed, std::nullopt);
}

TEST_F(SheetsTest, ThePdfSheetShowsAPictureForEachPdfAndStaysOpen) {
  int first = 0;
  sheets.showCustomBottomSheet(home(), false, [&](BuildContext&) -> ViewRef {
    return PdfOptionBottomSheet({.showFirstPdf = true, .showSecondPdf = true, .onFirstPdf = [&] { ++first; }});
  }).ignore();
  tester.pumpAndSettle();
  auto images = tester.all(find::byType<Image>());
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(static_cast<const Image&>(images[0]->view()).location, AssetHelper::viewPdfOne().path);
  tester.tap(find::byType<Image>().first());
  tester.pumpAndSettle();
  EXPECT_EQ(first, 1);
  EXPECT_TRUE(tester.exists(find::text("View PDF")));

  // The tap left the sheet open, so it is closed here; otherwise its pictures would still be found
  // when the second sheet is checked.
  Navigator::of(home()).pop();
  tester.pumpAndSettle();
  sheets.showCustomBottomSheet(home(), false, [](BuildContext&) -> ViewRef { return PdfOptionBottomSheet({}); }).ignore();
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.exists(find::byType<Image>()));
  EXPECT_TRUE(tester.exists(find::text("View PDF")));
}

TEST_F(SheetsTest, ThePopUpHandsBackThePickedPicture) {
  picker->answer = Path("/tmp/answer-sheet.jpg");
  auto picked = capture(sheets.showCustomBottomSheet<Path>(home(), false, [](BuildContext&) -> ViewRef { return UploadMediaPopUp(); }));
  tester.pumpAndSettle();
  tester.tap(find::text("Choose from gallery"));
  tester.pumpAndSettle();
  ASSERT_TRUE(picked->has_value());
  EXPECT_EQ(**picked, std::optional<Path>("/tmp/answer-sheet.jpg"));
}

TEST_F(SheetsTest, ThePopUpStaysOpenWhenNothingWasPicked) {
  sheets.showCustomBottomSheet(home(), false, [](BuildContext&) -> ViewRef { return UploadMediaPopUp(); }).ignore();
  tester.pumpAndSettle();
  tester.tap(find::text("Choose from gallery"));  // cancelled
  // The cancelled pick above is an empty optional, this one an exception in the future. Both
  // requests must reach the picker and neither may close the sheet.
  picker->fail = true;
  tester.tap(find::text("Choose from gallery"));
  tester.pumpAndSettle();
  EXPECT_EQ(picker->asked, 2);
  EXPECT_TRUE(tester.exists(find::byType<UploadMediaPopUp>()));

  tester.tap(find::text("Take a Picture"));
  tester.pump();
  EXPECT_TRUE(tester.exists(find::text(UploadMediaPopUp::cameraUnavailableMessage)));
  EXPECT_TRUE(tester.exists(find::byType<UploadMediaPopUp>()));
  // The camera button does not turn to the gallery instead: the count is still 2.
  EXPECT_EQ(picker->asked, 2);
}

}  // namespace
}  // namespace app::testing
