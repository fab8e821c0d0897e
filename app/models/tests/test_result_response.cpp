#include "app/models/tests/test_result_response.h"

#include "app/models/catalogue/date_time_value.h"
#include "app/models/json.h"

namespace app::models {

TestResultAttempt TestResultAttempt::fromJson(const Json& map) {
  requireMap(map, "TestResultAttempt");
  TestResultAttempt attempt;
  attempt.id = requireText(map, "id");
  attempt.testId = requireText(map, "test_id");
  attempt.userId = requireText(map, "user_id");
  attempt.isCompleted = requireText(map, "is_completed");
  attempt.isAttempted = requireText(map, "is_attempted");
  attempt.answer = requireText(map, "answer");
  attempt.answerUrl = requireText(map, "answer_url");
  attempt.timeRemaining = requireText(map, "time_remaining");
  attempt.marks = requireText(map, "marks");
  attempt.startedOn = requireDateTime(map, "started_on");
  attempt.updatedOn = requireDateTime(map, "updated_on");
  attempt.isRevaluated = requireText(map, "is_revaluated");
  attempt.deleted = requireText(map, "deleted");
  attempt.updatedMarks = requireText(map, "updated_marks");
  return attempt;
}

Json TestResultAttempt::toJson() const {
  return Json{{"id", id},
              {"test_id", testId},
              {"user_id", userId},
              {"is_completed", isCompleted},
              {"is_attempted", isAttempted},
              {"answer", answer},
              {"answer_url", answerUrl},
              {"time_remaining", timeRemaining},
              {"marks", marks},
              {"started_on", isoLocalText(startedOn)},
              {"updated_on", isoLocalText(updatedOn)},
              {"is_revaluated", isRevaluated},
              {"deleted", deleted},
              {"updated_marks", updatedMarks}};
}

TestResultResponseData TestResultResponseData::fromJson(const Json& map) {
  requireMap(map, "TestResultResponseData");
  TestResultResponseData data;
  data.testAttempt = TestResultAttempt::fromJson(requireObject(map, "test_attempt"));
  data.questions = requireText(map, "questions");
  data.questions2 = requireText(map, "questions2");
  return data;
}

Json TestResultResponseData::toJson() const {
  return Json{{"test_attempt", testAttempt.toJson()}, {"questions", questions}, {"questions2", questions2}};
}

TestResultResponse TestResultResponse::fromJson(const Json& map) {
  requireMap(map, "TestResultResponse");
  TestResultResponse reply;
  reply.status = requireInt(map, "status");
  reply.msg = requireText(map, "msg");
  reply.data = TestResultResponseData::fromJson(requireObject(map, "data"));
  reply.message = requireText(map, "message");
  return reply;
}

Json TestResultResponse::toJson() const {
  return Json{{"status", status}, {"msg", msg}, {"data", data.toJson()}, {"message", message}};
}

}  // namespace app::models
