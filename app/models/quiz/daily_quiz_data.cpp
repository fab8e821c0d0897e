/*
 * Reads and writes the exam tabs of the daily quiz strictly, so a missing key fails the read.
 * requireRecords builds the DailyQuizData entries of the reply, and recordsJson turns them back.
 */
#include "app/models/quiz/daily_quiz_data.h"

#include "app/models/home/record_lists.h"

namespace app::models {

DailyQuizData DailyQuizData::fromJson(const Json& map) {
  requireMap(map, "DailyQuizData");
  return DailyQuizData{requireText(map, "exam")};
}

Json DailyQuizData::toJson() const { return Json{{"exam", exam}}; }

DailyQuizResponse DailyQuizResponse::fromJson(const Json& map) {
  requireMap(map, "DailyQuizResponse");
  DailyQuizResponse reply;
  reply.status = requireInt(map, "status");
  reply.msg = requireText(map, "msg");
  reply.data = home::requireRecords<DailyQuizData>(map, "data");
  // `msg` and `message` are separate required keys; neither stands in for the other.
  reply.message = requireText(map, "message");
  return reply;
}

Json DailyQuizResponse::toJson() const {
  return Json{{"status", status}, {"msg", msg}, {"data", home::recordsJson(data)}, {"message", message}};
}

}  // namespace app::models
