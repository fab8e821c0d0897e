/*
 * Reads the back-end's reply to the end of an attempt and writes it back in the same shape.
 * Reading goes down through three levels, the reply, its "data" object and the "test_attempt"
 * inside, and each level checks that it was given a map before taking its keys. Every key goes
 * through a require helper, so nothing is filled with a default.
 */
#include "app/models/tests/end_test_attempt_response.h"

#include "app/models/catalogue/date_time_value.h"
#include "app/models/json.h"

namespace app::models {

TestAttempt TestAttempt::fromJson(const Json& map) {
  requireMap(map, "TestAttempt");
  TestAttempt attempt;
  attempt.id = requireText(map, "id");
  attempt.testId = requireText(map, "test_id");
  attempt.userId = requireText(map, "user_id");
  // The flag stays text here, so a caller has to compare it with a word and can't use it as a
  // bool.
  attempt.isCompleted = requireText(map, "is_completed");
  attempt.isAttempted = requireText(map, "is_attempted");
  attempt.answer = requireText(map, "answer");
  attempt.answerUrl = requireText(map, "answer_url");
  attempt.timeRemaining = requireText(map, "time_remaining");
  attempt.marks = requireText(map, "marks");
  attempt.startedOn = requireDateTime(map, "started_on");
  attempt.updatedOn = requireDateTime(map, "updated_on");
  return attempt;
}

// Dates are kept as time points and turned into text only here.
Json TestAttempt::toJson() const {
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
              {"updated_on", isoLocalText(updatedOn)}};
}

TestAttemptData TestAttemptData::fromJson(const Json& map) {
  requireMap(map, "TestAttemptData");
  return TestAttemptData{TestAttempt::fromJson(requireObject(map, "test_attempt"))};
}

Json TestAttemptData::toJson() const { return Json{{"test_attempt", testAttempt.toJson()}}; }

EndTestAttemptResponse EndTestAttemptResponse::fromJson(const Json& map) {
  requireMap(map, "EndTestAttemptResponse");
  EndTestAttemptResponse reply;
  // Unlike the attempt's own figures, which are texts, the status is read as a whole number.
  reply.status = requireInt(map, "status");
  reply.msg = requireText(map, "msg");
  reply.data = TestAttemptData::fromJson(requireObject(map, "data"));
  reply.message = requireText(map, "message");
  return reply;
}

Json EndTestAttemptResponse::toJson() const {
  return Json{{"status", status}, {"msg", msg}, {"data", data.toJson()}, {"message", message}};
}

}  // namespace app::models
