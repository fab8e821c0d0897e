/*
 * Reads and writes the reply that holds a stored test attempt. Three levels nest: the envelope,
 * its data with the two paper addresses, and the attempt, which extends the ended attempt's record
 * with three texts of its own. Reading and writing both pass down these levels in turn.
 */
#include "app/models/tests/test_result_response.h"

#include "app/models/json.h"

namespace app::models {

TestResultAttempt TestResultAttempt::fromJson(const Json& map) {
  TestResultAttempt attempt;
  // The base reader returns a plain TestAttempt, so only the inherited part is assigned here; the
  // three own texts are then read from the same flat map.
  static_cast<TestAttempt&>(attempt) = TestAttempt::fromJson(map);
  attempt.isRevaluated = requireText(map, "is_revaluated");
  attempt.deleted = requireText(map, "deleted");
  attempt.updatedMarks = requireText(map, "updated_marks");
  return attempt;
}

Json TestResultAttempt::toJson() const {
  // The class name before the call matters: a bare toJson() would call this very function and
  // never end. The own keys are added to the base's map, not nested, which is the shape fromJson
  // reads.
  Json map = TestAttempt::toJson();
  map["is_revaluated"] = isRevaluated;
  map["deleted"] = deleted;
  map["updated_marks"] = updatedMarks;
  return map;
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
