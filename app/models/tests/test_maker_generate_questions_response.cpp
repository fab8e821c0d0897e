/*
 * Reads the reply to a test generation and writes it back, with strict status and texts around a
 * payload that is not inspected.
 */
#include "app/models/tests/test_maker_generate_questions_response.h"

#include "app/models/json.h"

namespace app::models {

TestMakerGenerateQuestionsResponse TestMakerGenerateQuestionsResponse::fromJson(const Json& map) {
  requireMap(map, "TestMakerGenerateQuestionsResponse");
  TestMakerGenerateQuestionsResponse reply;
  reply.status = requireInt(map, "status");
  reply.msg = requireText(map, "msg");
  // Kept raw, so a reply without a payload can still be read for its status and message.
  reply.data = readAny(map, "data");
  reply.message = requireText(map, "message");
  return reply;
}

Json TestMakerGenerateQuestionsResponse::toJson() const {
  return Json{{"status", status}, {"msg", msg}, {"data", data.json()}, {"message", message}};
}

}  // namespace app::models
