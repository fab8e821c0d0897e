/*
 * Turns document requests into file dialog requests, picking the title, filter and starting
 * folder, and passes the dialog's future straight back.
 */
#include "platform/pickers/file_dialog_document_picker.h"

#include <QStandardPaths>

#include "platform/pickers/file_dialog.h"

namespace platform {

namespace {

// Qt gives an empty string when it cannot determine the location. The path is then empty too, and
// a save request starts from the suggested name alone.
std::filesystem::path standardFolder(QStandardPaths::StandardLocation location) {
  return QStandardPaths::writableLocation(location).toStdString();
}

}  // namespace

engine::Future<std::optional<std::filesystem::path>> FileDialogDocumentPicker::pickDocument(DocumentKind kind) {
  // Everything that is not a PDF falls through to the picture dialog, so a new kind needs its own
  // branch before that.
  if (kind == DocumentKind::pdf)
    return askForFile({.title = pdfTitle, .filter = pdfFilter, .startIn = standardFolder(QStandardPaths::DocumentsLocation)});
  return askForFile({.title = imageTitle, .filter = imageFilter, .startIn = standardFolder(QStandardPaths::PicturesLocation)});
}

engine::Future<std::optional<std::filesystem::path>> FileDialogDocumentPicker::pickSaveLocation(std::string suggestedName) {
  // Only a plain name is suggested: the student picks the folder.
  const std::string name = std::filesystem::path(suggestedName).filename().string();
  // A suggestion of "notes/week1.pdf" has been cut to "week1.pdf" by now, so the dialog opens in
  // the documents folder with that name filled in.
  return askForFile({.title = saveTitle, .startIn = standardFolder(QStandardPaths::DocumentsLocation) / name, .save = true});
}

}  // namespace platform
