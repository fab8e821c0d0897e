/*
 * Reads and writes the reply with a test's instructions: a small envelope around one record of
 * texts.
 */
#include "app/models/tests/test_term.h"

#include "app/models/json.h"

namespace app::models {

TestTermData TestTermData::fromJson(const Json& map) {
  requireMap(map, "TestTermData");
  // Values go to members by position, and all are texts, so this order must follow the
  // declaration. Braces also evaluate left to right, so "id" is checked first.
  return TestTermData{requireText(map, "id"), requireText(map, "test_id"), requireText(map, "terms"),
                      requireText(map, "terms_url")};
}

Json TestTermData::toJson() const {
  return Json{{"id", id}, {"test_id", testId}, {"terms", terms}, {"terms_url", termsUrl}};
}

TestTerm TestTerm::fromJson(const Json& map) {
  requireMap(map, "TestTerm");
  TestTerm reply;
  reply.status = requireInt(map, "status");
  reply.msg = requireText(map, "msg");
  reply.data = TestTermData::fromJson(requireObject(map, "data"));
  return reply;
}

Json TestTerm::toJson() const { return Json{{"status", status}, {"msg", msg}, {"data", data.toJson()}}; }

}  // namespace app::models
