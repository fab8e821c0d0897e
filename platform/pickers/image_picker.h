#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/core/future.h"

namespace platform {

enum class PickSource { gallery, camera };

// The source cannot be used on this machine (no camera on a desktop).
class SourceUnavailable : public std::runtime_error {
 public:
  explicit SourceUnavailable(PickSource source)
      : std::runtime_error(source == PickSource::camera ? "no camera on this machine" : "no picture gallery on this machine"),
        source_(source) {}
  PickSource source() const { return source_; }

 private:
  PickSource source_;
};

// Lets the student choose a picture. The host installs the desktop's one (a file dialog) at
// start; tests install a FakeImagePicker.
class ImagePicker {
 public:
  virtual ~ImagePicker() = default;
  // The chosen picture, or nothing when the student cancelled. Fails with SourceUnavailable
  // for a source the machine lacks, and with the chooser's own error when it breaks.
  virtual engine::Future<std::optional<std::filesystem::path>> pickImage(PickSource source) = 0;
};

// Until one is installed every gallery pick comes back empty, as if cancelled, and the camera
// is unavailable.
void installImagePicker(std::shared_ptr<ImagePicker> picker);
std::shared_ptr<ImagePicker> installedImagePicker();

}  // namespace platform
