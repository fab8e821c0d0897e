#include "platform/pickers/file_dialog_image_picker.h"

#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>

namespace platform {

engine::Future<std::optional<std::filesystem::path>> FileDialogImagePicker::pickImage(PickSource source) {
  using Picked = std::optional<std::filesystem::path>;
  if (source == PickSource::camera) return engine::Future<Picked>::failed(std::make_exception_ptr(SourceUnavailable(source)));
  engine::Completer<Picked> picked;
  // Opened, not exec'd: a nested event loop would run the app's timers inside the tap that
  // asked for the dialog.
  auto* dialog = new QFileDialog(QApplication::activeWindow(), title,
                                 QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), filter);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [picked](const QString& file) {
    if (!picked.isCompleted()) picked.complete(Picked(std::filesystem::path(file.toStdString())));
  });
  QObject::connect(dialog, &QDialog::finished, dialog, [picked](int) {
    if (!picked.isCompleted()) picked.complete(Picked());
  });
  dialog->open();
  return picked.future();
}

}  // namespace platform
