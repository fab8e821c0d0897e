#pragma once

#include <cstdint>
#include <string>

#include "app/models/tests/test_answer_paper.h"
#include "engine/views/build_context.h"
#include "engine/views/stateful_view.h"

namespace app {

struct SubjectiveQuestionInputDialogOptions {
  std::string answer{};  // the typed answer so far
  models::TestAnswerPaper answerPaper{};
  std::int64_t index = 0;  // the question's page, from 0
  // Any text over several lines; otherwise a signed decimal number, letters refused.
  bool lettersAllowed = false;
};

// Where the student types the answer to a typed-answer question of the attempt.
class SubjectiveQuestionInputDialog final : public engine::StatefulView, public SubjectiveQuestionInputDialogOptions {
 public:
  explicit SubjectiveQuestionInputDialog(SubjectiveQuestionInputDialogOptions options)
      : SubjectiveQuestionInputDialogOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

// Opens it; a tap beside it closes it.
void showSubjectiveQuestionInputDialog(engine::BuildContext& context, SubjectiveQuestionInputDialogOptions options);

}  // namespace app
