#pragma once

#include <optional>
#include <string>

#include "app/screens/quiz/quiz_questions_page.h"
#include "engine/views/stateful_view.h"

namespace app {

// The result of a quiz: the score worked out here from the answers, the rank asked once of the
// back-end, the solutions, and for daily quizzes the way back to the quiz list.
class QuizOverview final : public engine::StatefulView {
 public:
  QuizOverview(QuizQuestions answeredQuestions, std::string maxMarks, std::string quizId, QuizQuestions questions,
               bool showQuizListButtons, std::optional<models::QuizTitlesData> quizData)
      : answeredQuestions(std::move(answeredQuestions)),
        maxMarks(std::move(maxMarks)),
        quizId(std::move(quizId)),
        questions(std::move(questions)),
        showQuizListButtons(showQuizListButtons),
        quizData(std::move(quizData)) {}
  std::unique_ptr<engine::StateBase> createState() const override;

  // The score of the answers as decimal text: a right answer adds its correct_score (a whole
  // number of at least 1, else 1), a wrong one takes the penalty's size (a whole number, else
  // nothing).
  static std::string _getScore(const QuizQuestions& answeredQuestions);

  QuizQuestions answeredQuestions;  // one per question answered, with the option chosen
  std::string maxMarks;             // the number of questions
  std::string quizId;
  QuizQuestions questions;
  bool showQuizListButtons;
  std::optional<models::QuizTitlesData> quizData;
};

}  // namespace app
