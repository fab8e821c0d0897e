#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/future.h"

namespace app {

// The desktop's picture chooser (a file dialog). The host installs the real one at start; until
// then, and in tests without one, every pick comes back empty as if the student cancelled.
class ImagePicker {
 public:
  virtual ~ImagePicker() = default;
  // The chosen picture, or nothing when the student cancelled; fails when the chooser fails.
  virtual engine::Future<std::optional<std::filesystem::path>> pickImageFromGallery() = 0;

  static ImagePicker& instance();
  static void setInstance(std::shared_ptr<ImagePicker> picker);
};

}  // namespace app
