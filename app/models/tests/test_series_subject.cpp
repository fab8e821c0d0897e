/*
 * Reads and writes the list of subjects in a test series. The envelope checks its own status and
 * message, then has the shared record helper build the subjects from its list; writing goes the
 * same way in reverse.
 */
#include "app/models/tests/test_series_subject.h"

#include "app/models/home/record_lists.h"
#include "app/models/json.h"

namespace app::models {

TestSeriesSubjectDataModel TestSeriesSubjectDataModel::fromJson(const Json& map) {
  requireMap(map, "TestSeriesSubjectDataModel");
  TestSeriesSubjectDataModel subject;
  subject.subjectid = requireText(map, "subjectid");
  subject.subjectName = requireText(map, "subject_name");
  subject.subjectLogo = requireText(map, "subject_logo");
  // Kept as text, so comparing it directly goes character by character: "10" sorts before "9".
  subject.sortingparam = requireText(map, "sortingparam");
  subject.isPaid = requireInt(map, "is_paid");
  return subject;
}

Json TestSeriesSubjectDataModel::toJson() const {
  // These are the five keys that fromJson requires, so a renamed key has to change in both places.
  return Json{{"subjectid", subjectid},
              {"subject_name", subjectName},
              {"subject_logo", subjectLogo},
              {"sortingparam", sortingparam},
              {"is_paid", isPaid}};
}

TestSeriesSubjectResponseModel TestSeriesSubjectResponseModel::fromJson(const Json& map) {
  requireMap(map, "TestSeriesSubjectResponseModel");
  TestSeriesSubjectResponseModel reply;
  reply.status = requireInt(map, "status");
  reply.message = requireText(map, "message");
  reply.data = home::requireRecords<TestSeriesSubjectDataModel>(map, "data");
  return reply;
}

Json TestSeriesSubjectResponseModel::toJson() const {
  return Json{{"status", status}, {"message", message}, {"data", home::recordsJson(data)}};
}

}  // namespace app::models
