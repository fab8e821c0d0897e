/*
 * Records each request as text and answers it at once from the front of one queue, shared by open
 * and save requests, so a test must queue its answers in the order the requests will come.
 */
#include "platform/pickers/fake_document_picker.h"

namespace platform {

engine::Future<std::optional<std::filesystem::path>> FakeDocumentPicker::pickDocument(DocumentKind kind) {
  // Any kind other than pdf is recorded as "image".
  asked.push_back(kind == DocumentKind::pdf ? "pdf" : "image");
  return next();
}

engine::Future<std::optional<std::filesystem::path>> FakeDocumentPicker::pickSaveLocation(std::string suggestedName) {
  asked.push_back("save " + suggestedName);
  return next();
}

engine::Future<std::optional<std::filesystem::path>> FakeDocumentPicker::next() {
  std::optional<std::filesystem::path> answer;
  if (!answers.empty()) {
    answer = std::move(answers.front());
    answers.pop_front();
  }
  return engine::Future<std::optional<std::filesystem::path>>::ready(std::move(answer));
}

}  // namespace platform
