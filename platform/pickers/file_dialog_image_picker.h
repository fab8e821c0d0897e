#pragma once

#include "platform/pickers/image_picker.h"

namespace platform {

// Pictures from the desktop's file dialog, or a still from the camera where the machine has
// one (Qt Multimedia); without a camera, camera picks fail with SourceUnavailable.
class FileDialogImagePicker final : public ImagePicker {
 public:
  static constexpr const char* title = "Choose a picture";
  static constexpr const char* filter = "Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)";

  engine::Future<std::optional<std::filesystem::path>> pickImage(PickSource source) override;
};

}  // namespace platform
