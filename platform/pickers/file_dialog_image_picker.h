#pragma once

#include "platform/pickers/image_picker.h"

namespace platform {

// Pictures from the desktop's file dialog, opened over the active window without blocking the
// event loop. A desktop has no camera: camera picks fail with SourceUnavailable.
class FileDialogImagePicker final : public ImagePicker {
 public:
  static constexpr const char* title = "Choose a picture";
  static constexpr const char* filter = "Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)";

  engine::Future<std::optional<std::filesystem::path>> pickImage(PickSource source) override;
};

}  // namespace platform
