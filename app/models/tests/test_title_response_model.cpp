/*
 * Converts the reply that lists a series' tests between JSON and typed records, one direction per
 * function. Reading builds a local reply key by key, so a read that throws leaves the caller with
 * no half-filled object.
 */
#include "app/models/tests/test_title_response_model.h"

#include "app/models/home/record_lists.h"
#include "app/models/json.h"

namespace app::models {

TestTitleResponseModel TestTitleResponseModel::fromJson(const Json& map) {
  requireMap(map, "TestTitleResponseModel");
  TestTitleResponseModel reply;
  reply.status = requireInt(map, "status");
  reply.testTitles = home::requireRecords<TestTitleData>(map, "test_titles");
  // Both paper lists hold the same record type, so only the key tells them apart.
  reply.testPdf = home::requireRecords<TestPDFData>(map, "test_pdf");
  reply.testSubjective = home::requireRecords<TestPDFData>(map, "test_subjective");
  reply.message = requireText(map, "message");
  return reply;
}

Json TestTitleResponseModel::toJson() const {
  return Json{{"status", status},
              {"test_titles", home::recordsJson(testTitles)},
              {"test_pdf", home::recordsJson(testPdf)},
              {"test_subjective", home::recordsJson(testSubjective)},
              {"message", message}};
}

}  // namespace app::models
