/*
 * Shows a Qt file dialog and turns its signals into a future. The function returns as soon as the
 * dialog is open, and the answer comes later from the event loop. Whichever of the two connected
 * signals arrives first decides the result.
 */
#include "platform/pickers/file_dialog.h"

#include <QApplication>
#include <QFileDialog>

namespace platform {

engine::Future<std::optional<std::filesystem::path>> askForFile(FileDialogRequest request) {
  using Picked = std::optional<std::filesystem::path>;
  engine::Completer<Picked> picked;
  auto* dialog = new QFileDialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                                 QString::fromStdString(request.startIn.string()), QString::fromStdString(request.filter));
  // AnyFile accepts a name that does not exist yet, which saving needs and ExistingFile would
  // refuse.
  dialog->setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog->setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // With no active window the dialog has no parent to delete it, so closing it must free it.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [picked](const QString& file) {
    if (!picked.isCompleted()) picked.complete(Picked(std::filesystem::path(file.toStdString())));
  });
  // This signal follows an accepted choice too, hence the guard; a future still open here means
  // that no file was chosen.
  QObject::connect(dialog, &QDialog::finished, dialog, [picked](int) {
    if (!picked.isCompleted()) picked.complete(Picked());
  });
  dialog->open();
  return picked.future();
}

}  // namespace platform
