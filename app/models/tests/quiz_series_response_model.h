#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/tests/test_series_data.h"

namespace app::models {

// A quiz series is a test series in every respect; the lists keep them as test series.
using QuizSeriesData = TestSeriesData;

// The reply of the quiz-series pages. Every key is optional; without "data" (or with a null
// one) the list stays absent, not empty.
struct QuizSeriesResponseModel {
  std::optional<std::int64_t> status;
  std::optional<std::string> msg;
  std::optional<std::vector<QuizSeriesData>> data;
  std::optional<std::int64_t> total;
  std::optional<std::string> message;

  static QuizSeriesResponseModel fromJson(const Json& map);
  // "status", "msg", "data" (only when present), "total", "message".
  Json toJson() const;
  bool operator==(const QuizSeriesResponseModel&) const = default;
};

}  // namespace app::models
