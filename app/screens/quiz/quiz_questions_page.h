#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/models/quiz/quiz_questions_data.h"
#include "app/models/quiz/quiz_titles_data.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

using QuizQuestions = std::vector<models::QuizQuestionsData>;

// One quiz answered a question at a time, each answer marked at once; nothing is timed, sent or
// kept, and "Submit" or passing the last question opens the result in this screen's place.
class QuizQuestionsPage final : public engine::StatefulView {
 public:
  QuizQuestionsPage(QuizQuestions questions, std::string title, std::optional<models::QuizTitlesData> quizData,
                    bool directOpen, std::string quizId)
      : questions(std::move(questions)),
        title(std::move(title)),
        quizData(std::move(quizData)),
        directOpen(directOpen),
        quizId(std::move(quizId)) {}
  std::unique_ptr<engine::StateBase> createState() const override;

  QuizQuestions questions;  // never empty
  std::string title;
  std::optional<models::QuizTitlesData> quizData;  // none when opened by id
  bool directOpen;  // opened from outside the daily quiz
  std::string quizId;
};

// One option: green with a check when right, red with a cross when chosen wrong.
class QuizQuestionOptionCard final : public engine::StatelessView {
 public:
  QuizQuestionOptionCard(engine::ViewRef child, std::function<void()> onTap, std::string status, bool isCorrectOption)
      : child(std::move(child)), onTap(std::move(onTap)), status(std::move(status)), isCorrectOption(isCorrectOption) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  engine::ViewRef child;
  std::function<void()> onTap;
  std::string status;  // "0" neutral, "1" chosen and right, "2" chosen and wrong
  bool isCorrectOption;
};

// The answers kept for the result: `question` answered with `option` replaces an earlier answer
// to the same question, so a question answered again counts once, with its latest answer.
void recordQuizAnswer(QuizQuestions& answered, const models::QuizQuestionsData& question, int option);

// Whether option 5 is offered: it has a text or an image.
bool hasFifthOption(const models::QuizQuestionsData& question);

}  // namespace app
