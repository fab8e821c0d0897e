#pragma once

#include "platform/pickers/document_picker.h"

namespace platform {

// Documents through the desktop's file dialog: PDFs or pictures to open, and a place in the
// documents folder (by default) to save a copy.
class FileDialogDocumentPicker final : public DocumentPicker {
 public:
  static constexpr const char* pdfTitle = "Choose a PDF";
  static constexpr const char* pdfFilter = "PDF files (*.pdf)";
  static constexpr const char* imageTitle = "Choose a picture";
  static constexpr const char* imageFilter = "Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)";
  static constexpr const char* saveTitle = "Save a copy";

  engine::Future<std::optional<std::filesystem::path>> pickDocument(DocumentKind kind) override;
  engine::Future<std::optional<std::filesystem::path>> pickSaveLocation(std::string suggestedName) override;
};

}  // namespace platform
