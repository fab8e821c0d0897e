/*
 * Sends camera picks to the camera functions and other picks to the file dialog, starting in the
 * user's pictures folder.
 */
#include "platform/pickers/file_dialog_image_picker.h"

#include <QStandardPaths>

#include "platform/pickers/camera_capture.h"
#include "platform/pickers/file_dialog.h"

namespace platform {

engine::Future<std::optional<std::filesystem::path>> FileDialogImagePicker::pickImage(PickSource source) {
  using Picked = std::optional<std::filesystem::path>;
  if (source == PickSource::camera) {
    // Checked before each capture, so that a missing camera is reported as SourceUnavailable and
    // not as an error text from the capture itself.
    if (!hasCamera()) return engine::Future<Picked>::failed(std::make_exception_ptr(SourceUnavailable(source)));
    return takePicture();
  }
  return askForFile({.title = title,
                     .filter = filter,
                     .startIn = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation).toStdString()});
}

}  // namespace platform
