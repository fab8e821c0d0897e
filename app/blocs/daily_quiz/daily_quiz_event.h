#pragma once

#include <string>
#include <variant>

#include "app/models/quiz/quiz_titles_data.h"

namespace app {

struct LoadQuizTitles {
  std::string start;
  std::string uniqueexam;  // the exam of the tab, "" for all
  bool operator==(const LoadQuizTitles&) const = default;
};
struct LoadQuizQuestions {
  std::string start;
  std::string title;  // what the attempt screen is titled
  models::QuizTitlesData quiz;
  bool operator==(const LoadQuizQuestions&) const = default;
};
struct LoadQuizRank {
  std::string marks, maxMarks, quizId;
  bool operator==(const LoadQuizRank&) const = default;
};

using DailyQuizEvent = std::variant<LoadQuizTitles, LoadQuizQuestions, LoadQuizRank>;

}  // namespace app
