#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/pickers/document_picker.h"

namespace platform {

// Answers from a queue the test fills (a path or a cancel); an empty queue cancels.
class FakeDocumentPicker final : public DocumentPicker {
 public:
  engine::Future<std::optional<std::filesystem::path>> pickDocument(DocumentKind kind) override;
  engine::Future<std::optional<std::filesystem::path>> pickSaveLocation(std::string suggestedName) override;

  std::deque<std::optional<std::filesystem::path>> answers;
  std::vector<std::string> asked;  // "pdf", "image", or "save <name>"

 private:
  engine::Future<std::optional<std::filesystem::path>> next();
};

}  // namespace platform
