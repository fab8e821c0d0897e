#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"

namespace app::models {

// One bucket of the marks distribution.
struct MarksDistributionModel {
  std::optional<std::string> fromMarks, toMarks, count;

  static MarksDistributionModel fromJson(const Json& map);
  bool operator==(const MarksDistributionModel&) const = default;
};

// The rank a score of `marks` would reach.
struct RankPredictorModel {
  std::optional<std::string> marks;
  std::int64_t rank = 0;

  static RankPredictorModel fromJson(const Json& map);
  bool operator==(const RankPredictorModel&) const = default;
};

// The topper's or the average figures; values as delivered (times as hours:minutes:seconds).
struct CompareDataModel {
  JsonValue attemptId, totalScore, score, accuracy, totalCorrect, correct, totalWrong, wrong, totalTime, timeTaken;

  static CompareDataModel fromJson(const Json& map);
  bool operator==(const CompareDataModel&) const = default;
};

struct CompareModel {
  CompareDataModel topper, average;

  static CompareModel fromJson(const Json& map);
  bool operator==(const CompareModel&) const = default;
};

// The analysis document of a test. The four texts, the distribution (its `data` list), the rank
// predictor and the comparison are required.
struct TestResultModel {
  std::string title, totalAttempts, totalMarks, highestMarks;
  std::vector<MarksDistributionModel> marksDistData;
  std::vector<RankPredictorModel> rankPredictor;  // the last row carries the highest marks
  CompareModel compare;

  static TestResultModel fromJson(const Json& map);
  bool operator==(const TestResultModel&) const = default;
};

}  // namespace app::models
