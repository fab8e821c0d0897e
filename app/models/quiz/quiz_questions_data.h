#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One quiz question. Strict: every key is a required text (empty accepted, null not).
struct QuizQuestionsData {
  std::string id, quizId, question;
  std::string option1, option2, option3, option4, option5;  // empty: the option is its image
  std::string answer;  // "1" to "5"
  std::string solutionHeading, solutionText, solutionImage, solutionVideo;
  std::string correctScore, negativeScore, difficultyLevel, questionImage;
  std::string optionImage1, optionImage2, optionImage3, optionImage4, optionImage5;
  // The option the student chose, "1" to "5"; only on the copy made when answering, never in JSON.
  std::string selectedOption;

  static QuizQuestionsData fromJson(const Json& map);
  Json toJson() const;  // the twenty-two keys in their order
  // The question answered with `option`.
  QuizQuestionsData copyWith(int option) const;
  // The option's text and image, 1 to 5.
  const std::string& optionText(int number) const;
  const std::string& optionImage(int number) const;
  std::string toString() const;
  bool operator==(const QuizQuestionsData&) const = default;
};

// The reply of "get/quizquestion": every key required.
struct QuizQuestionsResponse {
  std::int64_t status = 0;
  std::string message;
  std::vector<QuizQuestionsData> data;
  std::int64_t total = 0;

  static QuizQuestionsResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const QuizQuestionsResponse&) const = default;
};

// The student's standing in one quiz; every key a required whole number.
struct QuizRankData {
  std::int64_t rank = 0, total = 0, fullScorers = 0;

  static QuizRankData fromJson(const Json& map);
  Json toJson() const;  // "rank", "total", "full_scorers"
  bool operator==(const QuizRankData&) const = default;
};

// The reply of "get/get_quiz_rank"; its "message" is a number.
struct QuizRankResponse {
  std::int64_t status = 0, message = 0;
  QuizRankData data;

  static QuizRankResponse fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const QuizRankResponse&) const = default;
};

}  // namespace app::models
