/*
 * Checks the choosing of documents at two levels. The dialog tests drive real Qt file dialogs: a
 * pick call returns a future at once, openDialog() finds the window that came up, and the test
 * plays the user through the dialog's own signals and slots. The copy test installs a fake picker
 * with prepared answers and follows saveCopyAs() from the chosen place to the bytes on disk. A
 * cancelled choice is an empty value, while a copy that fails is an exception from the future.
 */
#include "platform/pickers/document_picker.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QFileDialog>
#include <fstream>

#include "engine/core/fake_event_loop.h"
#include "platform/pickers/fake_document_picker.h"
#include "platform/pickers/file_dialog_document_picker.h"
#include "tests/engine/qt/qt_test_app.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Picked = std::optional<fs::path>;

class DocumentDialogTest : public testing::Test {
 protected:
  void SetUp() override { engine::testing::qtTestApp(); }
  void TearDown() override {
    // topLevelWidgets() returns its list by value, so deleting a dialog does not disturb the loop.
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QFileDialog*>(widget)) delete dialog;
  }
  QFileDialog* openDialog() {
    // Lets a dialog whose showing is still queued come up first. Closed dialogs may live on for a
    // while, hence the test for visibility.
    QCoreApplication::processEvents();
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
  }
  void choose(QFileDialog* dialog, const std::string& file) {
    dialog->fileSelected(QString::fromStdString(file));
    // done() is protected in QFileDialog but public in QDialog. The call is virtual, so the cast
    // still ends in the file dialog's own version.
    static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
  }

  engine::FakeEventLoop loop;
  FileDialogDocumentPicker picker;
};

TEST_F(DocumentDialogTest, PdfsAndPicturesComeFromAnOpenDialogOfTheirKind) {
  struct Case {
    DocumentKind kind;
    const char* title;
    const char* filter;
  };
  for (const Case& c : {Case{DocumentKind::pdf, FileDialogDocumentPicker::pdfTitle, FileDialogDocumentPicker::pdfFilter},
                        Case{DocumentKind::image, FileDialogDocumentPicker::imageTitle, FileDialogDocumentPicker::imageFilter}}) {
    auto chosen = picker.pickDocument(c.kind);
    QFileDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), c.title);
    EXPECT_EQ(dialog->nameFilters(), QStringList{c.filter});
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    choose(dialog, "/home/student/answer");
    ASSERT_TRUE(chosen.isReady());
    EXPECT_EQ(chosen.get(), Picked("/home/student/answer"));
  }
}

TEST_F(DocumentDialogTest, ASaveDialogSuggestsAPlainNameOnly) {
  // The folder parts of the suggestion must be dropped, so that it cannot steer the dialog to
  // another folder: ../../Week 1 Notes.pdf becomes Week 1 Notes.pdf.
  auto place = picker.pickSaveLocation("../../Week 1 Notes.pdf");
  QFileDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(dialog->windowTitle(), FileDialogDocumentPicker::saveTitle);
  EXPECT_TRUE(dialog->selectedFiles().value(0).endsWith("/Week 1 Notes.pdf")) << dialog->selectedFiles().value(0).toStdString();
  EXPECT_FALSE(dialog->selectedFiles().value(0).contains(".."));
  dialog->reject();
  ASSERT_TRUE(place.isReady());
  EXPECT_EQ(place.get(), std::nullopt);
}

TEST(SaveCopyTest, CopiesToTheChosenPlaceOrNowhereWhenCancelled) {
  engine::FakeEventLoop loop;
  // mkdtemp() writes the final name over the X characters, so it needs a text that can be changed.
  std::string pattern = (fs::temp_directory_path() / "bf-save-XXXXXX").string();
  const fs::path dir = ::mkdtemp(pattern.data());
  std::ofstream(dir / "source.pdf") << "%PDF-1.4 notes";
  std::ofstream(dir / "old.pdf") << "old";
  auto fake = std::make_shared<FakeDocumentPicker>();
  installDocumentPicker(fake);
  // The answers are used up in order: the first save replaces a file that exists, the second is
  // cancelled.
  fake->answers = {Picked(dir / "old.pdf"), std::nullopt};

  auto saved = saveCopyAs(dir / "source.pdf", "Notes.pdf");
  ASSERT_TRUE(loop.runUntil([&] { return saved.isReady(); }));
  EXPECT_EQ(saved.get(), Picked(dir / "old.pdf"));
  std::ifstream copy(dir / "old.pdf");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "%PDF-1.4 notes");

  auto cancelled = saveCopyAs(dir / "source.pdf", "Notes.pdf");
  ASSERT_TRUE(loop.runUntil([&] { return cancelled.isReady(); }));
  EXPECT_EQ(cancelled.get(), std::nullopt);
  EXPECT_EQ(fake->asked, (std::vector<std::string>{"save Notes.pdf", "save Notes.pdf"}));

  // The folder does not exist, so the copy itself fails after a place was chosen.
  fake->answers = {Picked(dir / "missing" / "x.pdf")};
  auto failed = saveCopyAs(dir / "source.pdf", "Notes.pdf");
  ASSERT_TRUE(loop.runUntil([&] { return failed.isReady(); }));
  EXPECT_THROW(failed.get(), fs::filesystem_error);
  // The installed picker outlives this test unless it is taken out.
  installDocumentPicker(nullptr);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace platform
