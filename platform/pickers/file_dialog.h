#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/future.h"

namespace platform {

struct FileDialogRequest {
  std::string title{};
  std::string filter{};                // "PDF files (*.pdf)"
  std::filesystem::path startIn{};     // folder, or folder and suggested name when saving
  bool save = false;                   // a place to write a new file instead of an existing file
};

// The desktop's file dialog over the active window, opened without blocking the event loop
// (a nested loop would run the app's timers inside the tap that asked for it). The chosen
// path, or nothing when the student cancelled.
engine::Future<std::optional<std::filesystem::path>> askForFile(FileDialogRequest request);

}  // namespace platform
