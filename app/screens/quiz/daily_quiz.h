#pragma once

#include <string>

#include "engine/views/stateful_view.h"

namespace app {

// The daily quiz: a tab "Latest" with every exam's quizzes, then one tab per exam the home stored.
class DailyQuiz final : public engine::StatefulView {
 public:
  explicit DailyQuiz(std::string title = "Quiz") : title(std::move(title)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  std::string title;  // given by the tile; the page is titled "Quiz"
};

// One exam's quizzes ("" for all). The list loads when the tab comes on screen, and the quiz
// opens through the shared bloc: a loader while its questions load, then the attempt.
class QuizTabTitles final : public engine::StatefulView {
 public:
  explicit QuizTabTitles(std::string exam) : exam(std::move(exam)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
  std::string exam;
};

}  // namespace app
