#pragma once

#include <optional>
#include <string>

#include "app/screens/quiz/quiz_questions_page.h"
#include "engine/views/stateful_view.h"

namespace app {

// The quiz's questions with their right answers and explanations, a page each, turned only by
// "Prev" and "Next"; the student's own choices are not shown.
class QuizSolutions final : public engine::StatefulView {
 public:
  explicit QuizSolutions(QuizQuestions questions) : questions(std::move(questions)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  QuizQuestions questions;
};

// The text of the question's right option; none for an answer that is not "1" to "5".
std::optional<std::string> getAnswerfromIndex(const models::QuizQuestionsData& question);

}  // namespace app
