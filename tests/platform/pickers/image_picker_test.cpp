/*
 * Checks the choosing of a picture, first at the point where a picker is installed and then with
 * the real Qt dialog. Callers go through installedImagePicker(), which gives a usable picker even
 * when none was installed. The two sources differ when nothing can be picked: a cancelled gallery
 * is an empty value, while a camera that is not there is a SourceUnavailable error.
 */
#include "platform/pickers/image_picker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <filesystem>

#include "engine/core/fake_event_loop.h"
#include "platform/pickers/fake_image_picker.h"
#include "platform/pickers/file_dialog_image_picker.h"
#include "tests/engine/qt/qt_test_app.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Picked = std::optional<fs::path>;

// Takes the future's result, so the future is used up afterwards. A value and an error of another
// type both give false.
template <class F>
bool failsWith(engine::Future<Picked>& future) {
  try {
    future.get();
  } catch (const F&) {
    return true;
  } catch (...) {
  }
  return false;
}

TEST(ImagePickerSeamTest, WithoutAPickerTheGalleryIsCancelledAndThereIsNoCamera) {
  engine::FakeEventLoop loop;
  auto gallery = installedImagePicker()->pickImage(PickSource::gallery);
  ASSERT_TRUE(gallery.isReady());
  EXPECT_EQ(gallery.get(), std::nullopt);
  auto camera = installedImagePicker()->pickImage(PickSource::camera);
  EXPECT_TRUE(failsWith<SourceUnavailable>(camera));

  auto fake = std::make_shared<FakeImagePicker>();
  fake->answers = {Picked("/tmp/answer.jpg")};
  installImagePicker(fake);
  auto picked = installedImagePicker()->pickImage(PickSource::gallery);
  // The fake's answer is taken without a turn of the loop, so it must be ready as soon as
  // pickImage() returns.
  EXPECT_EQ(picked.get(), Picked("/tmp/answer.jpg"));
  EXPECT_EQ(fake->asked, std::vector<PickSource>{PickSource::gallery});
  installImagePicker(nullptr);
  // Installing null brings back the stand-by picker, not a null pointer.
  EXPECT_NE(installedImagePicker(), fake);
}

class FileDialogPickerTest : public testing::Test {
 protected:
  void SetUp() override { engine::testing::qtTestApp(); }
  void TearDown() override {
    // A test that stops at a failed ASSERT leaves its dialog open, and the next test's
    // openDialog() could find that one.
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QFileDialog*>(widget)) delete dialog;
  }
  QFileDialog* openDialog() {
    QCoreApplication::processEvents();
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
  }

  engine::FakeEventLoop loop;
  FileDialogImagePicker picker;
};

TEST_F(FileDialogPickerTest, TheDialogHandsBackTheChosenPictureOrNothing) {
  auto chosen = picker.pickImage(PickSource::gallery);
  QFileDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), FileDialogImagePicker::title);
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
  EXPECT_FALSE(chosen.isReady()) << "the dialog does not block";
  // What the dialog's Open button does once the student chose a file.
  dialog->fileSelected(QString::fromStdString("/home/student/Pictures/answer.png"));
  static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
  ASSERT_TRUE(chosen.isReady());
  EXPECT_EQ(chosen.get(), Picked("/home/student/Pictures/answer.png"));

  auto cancelled = picker.pickImage(PickSource::gallery);
  // The first dialog is closed by now, and openDialog() passes over windows that are not visible,
  // so this is the second one.
  dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->reject();
  ASSERT_TRUE(cancelled.isReady());
  EXPECT_EQ(cancelled.get(), std::nullopt);
}

TEST_F(FileDialogPickerTest, TheCameraIsUnavailableWithoutADialog) {
  auto camera = picker.pickImage(PickSource::camera);
  EXPECT_TRUE(failsWith<SourceUnavailable>(camera));
  // openDialog() handles waiting events before it looks, so a dialog shown with a delay would be
  // found too.
  EXPECT_EQ(openDialog(), nullptr);
}

}  // namespace
}  // namespace platform
