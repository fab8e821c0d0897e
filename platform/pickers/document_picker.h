#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/future.h"

namespace platform {

enum class DocumentKind { pdf, image };

// Lets the student choose a document to hand in, or a place to save a copy of one. The host
// installs the desktop's (its file dialog) at start; tests install a FakeDocumentPicker.
class DocumentPicker {
 public:
  virtual ~DocumentPicker() = default;
  // An existing file of the kind, or nothing when the student cancelled.
  virtual engine::Future<std::optional<std::filesystem::path>> pickDocument(DocumentKind kind) = 0;
  // Where to write a copy first named `suggestedName`, or nothing when cancelled.
  virtual engine::Future<std::optional<std::filesystem::path>> pickSaveLocation(std::string suggestedName) = 0;
};

// Until one is installed every pick comes back empty, as if cancelled.
void installDocumentPicker(std::shared_ptr<DocumentPicker> picker);
std::shared_ptr<DocumentPicker> installedDocumentPicker();

// Asks where to save a copy of `source` and copies it there (on a worker, replacing a file of
// that name). The copy's path, or nothing when the student cancelled; fails with the file
// system's error.
engine::Future<std::optional<std::filesystem::path>> saveCopyAs(std::filesystem::path source, std::string suggestedName);

}  // namespace platform
