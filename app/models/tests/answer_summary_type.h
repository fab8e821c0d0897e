#pragma once

#include <string>

namespace app::models {

// The answer groups of a result; `all` is the three together.
enum class AnswerSummaryType { correct, incorrect, unattempted, all };

// "AnswerSummaryType." and the value's name.
inline std::string toString(AnswerSummaryType type) {
  switch (type) {
    case AnswerSummaryType::correct: return "AnswerSummaryType.correct";
    case AnswerSummaryType::incorrect: return "AnswerSummaryType.incorrect";
    case AnswerSummaryType::unattempted: return "AnswerSummaryType.unattempted";
    case AnswerSummaryType::all: return "AnswerSummaryType.all";
  }
  return "";
}

}  // namespace app::models
