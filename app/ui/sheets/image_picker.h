#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/future.h"

namespace app {

// The app's picture chooser. By default it is the platform's picker that the host installs (a
// file dialog on the desktop); a test may put its own in place.
class ImagePicker {
 public:
  virtual ~ImagePicker() = default;
  // The chosen picture, or nothing when the student cancelled; fails when the chooser fails.
  virtual engine::Future<std::optional<std::filesystem::path>> pickImageFromGallery();
  // As above; fails with platform::SourceUnavailable on a machine without a camera.
  virtual engine::Future<std::optional<std::filesystem::path>> pickImageFromCamera();

  static ImagePicker& instance();
  // Null puts the platform's picker back.
  static void setInstance(std::shared_ptr<ImagePicker> picker);
};

}  // namespace app
