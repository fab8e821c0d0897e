/*
 * Reads and writes the instructors of a course. Each record mixes two kinds of field: texts that
 * are checked on reading and values that are held as raw JSON, whatever their type. The reply is
 * stricter than its records: its own keys must be present with the right type, while a record
 * tolerates nulls.
 */
#include "app/models/catalogue/instructor_response_model.h"

#include "app/models/home/record_lists.h"
#include "app/models/json.h"

namespace app::models {

InstructorDataModel InstructorDataModel::fromJson(const Json& map) {
  requireMap(map, "InstructorDataModel");
  InstructorDataModel item;
  // readAny keeps the JSON type, so an id sent as 7 and one sent as "7" stay different, both in
  // equality and when written back. Code that uses these fields has to handle either form.
  item.id = readAny(map, "id");
  item.courseId = requireTextOrNull(map, "course_id");
  item.folderCourses = requireTextOrNull(map, "folder_courses");
  item.name = requireTextOrNull(map, "name");
  item.subject = readAny(map, "subject");
  item.image = requireTextOrNull(map, "image");
  item.sortingparam = readAny(map, "sortingparam");
  item.datetime = requireTextOrNull(map, "datetime");
  item.deleted = readAny(map, "deleted");
  item.subjectName = readAny(map, "subject_name");
  item.subjectLogo = readAny(map, "subject_logo");
  item.teacherId = readAny(map, "teacher_id");
  item.isPaid = readAny(map, "is_paid");
  item.enable = readAny(map, "enable");
  item.examId = readAny(map, "exam_id");
  return item;
}

// Each key is written even when its value is absent: orNull turns an empty optional into null. Raw
// fields are unwrapped with json(). The keys are spelled out both here and in fromJson, so a new
// field has to be added in both places.
Json InstructorDataModel::toJson() const {
  return Json{{"id", id.json()},
              {"course_id", orNull(courseId)},
              {"folder_courses", orNull(folderCourses)},
              {"name", orNull(name)},
              {"subject", subject.json()},
              {"image", orNull(image)},
              {"sortingparam", sortingparam.json()},
              {"datetime", orNull(datetime)},
              {"deleted", deleted.json()},
              {"subject_name", subjectName.json()},
              {"subject_logo", subjectLogo.json()},
              {"teacher_id", teacherId.json()},
              {"is_paid", isPaid.json()},
              {"enable", enable.json()},
              {"exam_id", examId.json()}};
}

InstructorResponseModel InstructorResponseModel::fromJson(const Json& map) {
  requireMap(map, "InstructorResponseModel");
  InstructorResponseModel reply;
  reply.status = requireInt(map, "status");
  // One record with a wrongly typed text, such as a number for name, throws and so discards the
  // whole reply.
  reply.data = home::requireRecords<InstructorDataModel>(map, "data");
  reply.message = requireText(map, "message");
  return reply;
}

Json InstructorResponseModel::toJson() const {
  return Json{{"status", status}, {"data", home::recordsJson(data)}, {"message", message}};
}

}  // namespace app::models
