/*
 * Small helpers shared by the attempt's screens: they read loosely typed fields as text, add up a
 * paper's questions and keep the pager and QuestionNumberBloc on the same question.
 */
#include "app/screens/test_screen/attempt_moves.h"

#include "app/blocs/question_number/question_number_bloc.h"

namespace app {

std::string testText(const models::JsonValue& value) { return models::asText(value.json()).value_or(""); }

std::int64_t paperQuestionCount(const models::TestAnswerPaper& paper) {
  std::int64_t count = 0;
  for (const auto& section : paper.testSections) count += static_cast<std::int64_t>(section.questions.size());
  return count;
}

void goToQuestion(engine::BuildContext& context, engine::PageController& pager, std::int64_t number) {
  // Pages count from 0, so question 1 is page 0.
  pager.jumpToPage(static_cast<int>(number - 1));
  context.read<QuestionNumberBloc>().add(UpdateCurrentQuestionNumberEvent{number});
}

}  // namespace app
