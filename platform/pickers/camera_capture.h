#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/future.h"

namespace platform {

// Whether the machine has a camera Qt Multimedia can use.
bool hasCamera();

// One still from the default camera, saved as a JPEG in the temporary folder. Fails with the
// camera's own error text.
engine::Future<std::optional<std::filesystem::path>> takePicture();

}  // namespace platform
