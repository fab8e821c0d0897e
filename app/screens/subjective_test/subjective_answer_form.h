#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/models/tests/test_pdf_data.h"
#include "engine/core/future.h"
#include "engine/views/build_context.h"
#include "engine/views/stateful_view.h"
#include "engine/widgets/text_input.h"

namespace app {

// What the student has written and chosen for a PDF or text test; it lives as long as the test's
// screen, across its tabs and failed submissions.
struct SubjectiveAnswerDraft {
  engine::TextEditingController solution, remarks;
  std::optional<std::filesystem::path> file;
  std::string fileName;
};

// The answer form of a PDF or text test: the sheet to upload or the solution to type, the
// remarks and "Submit".
class SubjectiveAnswerForm final : public engine::StatefulView {
 public:
  SubjectiveAnswerForm(models::TestPDFData test, std::shared_ptr<SubjectiveAnswerDraft> draft)
      : test(std::move(test)), draft(std::move(draft)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  models::TestPDFData test;
  std::shared_ptr<SubjectiveAnswerDraft> draft;
};

// False, with "Test has ended", when the window's end has passed.
bool canAttempt(engine::BuildContext& context, const std::optional<std::chrono::system_clock::time_point>& end);

// Checks, uploads and sends the answer; the result is shown as messages, and an accepted answer
// reloads the attempt. The remarks are emptied only when the answer was taken.
engine::Future<void> submitSubjectiveAnswer(engine::BuildContext& context, models::TestPDFData test,
                                            std::shared_ptr<SubjectiveAnswerDraft> draft);

// Shows "Exception: " and the text, the form in which the answer views report a refusal.
void showRefusal(engine::BuildContext& context, const std::string& text);

}  // namespace app
