#pragma once

#include <string>

#include "app/models/tests/question_details.h"
#include "engine/views/build_context.h"
#include "engine/views/stateful_view.h"

namespace app {

struct ReportTestQuestionDialogOptions {
  models::QuestionDetails question{};
  std::string testId{};
};

// The student tells the back-end that a question is wrong, badly formatted or otherwise faulty.
class ReportTestQuestionDialog final : public engine::StatefulView, public ReportTestQuestionDialogOptions {
 public:
  explicit ReportTestQuestionDialog(ReportTestQuestionDialogOptions options) : ReportTestQuestionDialogOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

// Opens the dialog; a tap beside it closes it.
void showReportTestQuestionDialog(engine::BuildContext& context, ReportTestQuestionDialogOptions options);

}  // namespace app
