/*
 * Reads a test's analysis document from the outside in: the outermost reader takes its own texts,
 * then hands the nested objects and lists to the smaller readers. Each reader checks that it was
 * given a map before it looks up keys. The conversion goes one way, as nothing here writes JSON.
 */
#include "app/models/tests/test_result_model.h"

#include "app/models/home/record_lists.h"
#include "app/models/json.h"

namespace app::models {

MarksDistributionModel MarksDistributionModel::fromJson(const Json& map) {
  requireMap(map, "MarksDistributionModel");
  // The values are matched to members by position, in the declared order fromMarks, toMarks,
  // count. All three have the same type, so a swapped pair would still compile.
  return MarksDistributionModel{requireTextOrNull(map, "from_marks"), requireTextOrNull(map, "to_marks"),
                                requireTextOrNull(map, "count")};
}

RankPredictorModel RankPredictorModel::fromJson(const Json& map) {
  requireMap(map, "RankPredictorModel");
  // Only the marks may be null; the rank has to be a whole number.
  return RankPredictorModel{requireTextOrNull(map, "marks"), requireInt(map, "rank")};
}

CompareDataModel CompareDataModel::fromJson(const Json& map) {
  requireMap(map, "CompareDataModel");
  CompareDataModel figures;
  figures.attemptId = readAny(map, "attempt_id");
  figures.totalScore = readAny(map, "total_score");
  figures.score = readAny(map, "score");
  figures.accuracy = readAny(map, "accuracy");
  figures.totalCorrect = readAny(map, "total_correct");
  figures.correct = readAny(map, "correct");
  figures.totalWrong = readAny(map, "total_wrong");
  figures.wrong = readAny(map, "wrong");
  figures.totalTime = readAny(map, "total_time");
  figures.timeTaken = readAny(map, "time_taken");
  return figures;
}

CompareModel CompareModel::fromJson(const Json& map) {
  requireMap(map, "CompareModel");
  // Both halves have the same type, so the order alone keeps the topper's figures apart from the
  // average ones.
  return CompareModel{CompareDataModel::fromJson(requireObject(map, "topper")),
                      CompareDataModel::fromJson(requireObject(map, "average"))};
}

TestResultModel TestResultModel::fromJson(const Json& map) {
  requireMap(map, "TestResultModel");
  TestResultModel analysis;
  analysis.title = requireText(map, "title");
  analysis.totalAttempts = requireText(map, "totalAttempts");
  analysis.totalMarks = requireText(map, "totalMarks");
  analysis.highestMarks = requireText(map, "highestMarks");
  // The buckets lie one level deeper than the predictor rows: {"marksDistData": {"data": [...]}}
  // here, against {"rankPredictor": [...]} below.
  analysis.marksDistData = home::requireRecords<MarksDistributionModel>(requireObject(map, "marksDistData"), "data");
  analysis.rankPredictor = home::requireRecords<RankPredictorModel>(map, "rankPredictor");
  analysis.compare = CompareModel::fromJson(requireObject(map, "compare"));
  return analysis;
}

}  // namespace app::models
