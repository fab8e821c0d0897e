#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "app/models/quiz/quiz_titles_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// Where a quiz stands against its live window: no line while live (or without a window), a
// notice before it opens, "Test has ended" once it closed.
struct QuizStatus {
  std::optional<std::string> line;
  bool ended = false;
  bool operator==(const QuizStatus&) const = default;
};
QuizStatus checkStatus(const models::QuizTitlesData& quiz, std::chrono::system_clock::time_point now);

// A quiz of a list: its picture, title and status, and "Attempt" unless the quiz has ended.
class DailyQuizCard final : public engine::StatelessView {
 public:
  DailyQuizCard(models::QuizTitlesData quiz, std::function<void(engine::BuildContext&, const models::QuizTitlesData&)> onAttempt)
      : quiz(std::move(quiz)), onAttempt(std::move(onAttempt)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::QuizTitlesData quiz;
  std::function<void(engine::BuildContext&, const models::QuizTitlesData&)> onAttempt;
};

// A quiz as a list tile with a red go button that asks the shared quiz bloc for its questions;
// the list showing it opens the attempt when they arrive.
class QuizCard final : public engine::StatelessView {
 public:
  explicit QuizCard(models::QuizTitlesData quiz) : quiz(std::move(quiz)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
  models::QuizTitlesData quiz;
};

}  // namespace app
