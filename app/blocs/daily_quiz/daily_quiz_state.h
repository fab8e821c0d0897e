#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/models/quiz/quiz_questions_data.h"
#include "app/models/quiz/quiz_titles_data.h"

namespace app {

#define BF_EMPTY_STATE(Name)                      \
  struct Name {                                   \
    bool operator==(const Name&) const = default; \
  }

BF_EMPTY_STATE(QuizTitleInitial);
BF_EMPTY_STATE(QuizTitlesLoading);
BF_EMPTY_STATE(NoQuizTitles);
BF_EMPTY_STATE(QuizQuestionsLoading);
BF_EMPTY_STATE(QuizQuestionsNoData);
BF_EMPTY_STATE(QuizRankLoading);

#undef BF_EMPTY_STATE

struct QuizTitlesLoaded {
  std::vector<models::QuizTitlesData> quizzes;
  bool operator==(const QuizTitlesLoaded&) const = default;
};
struct DailyQuizError {
  std::string message;
  bool operator==(const DailyQuizError&) const = default;
};
struct QuizQuestionsLoaded {
  std::vector<models::QuizQuestionsData> questions;
  std::string title;
  models::QuizTitlesData quiz;
  bool operator==(const QuizQuestionsLoaded&) const = default;
};
struct QuizQuestionsError {
  std::string message;
  bool operator==(const QuizQuestionsError&) const = default;
};
struct QuizRankLoaded {
  models::QuizRankData rank;
  bool operator==(const QuizRankLoaded&) const = default;
};
// The rank could not be had. Its own state: a daily-quiz tab still open below the result must
// not take it for a failed question list and close the result screen.
struct QuizRankError {
  std::string message;
  bool operator==(const QuizRankError&) const = default;
};

using DailyQuizState = std::variant<QuizTitleInitial, QuizTitlesLoading, QuizTitlesLoaded, NoQuizTitles, DailyQuizError,
                                    QuizQuestionsLoading, QuizQuestionsLoaded, QuizQuestionsNoData, QuizQuestionsError,
                                    QuizRankLoading, QuizRankLoaded, QuizRankError>;

}  // namespace app
