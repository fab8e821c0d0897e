/*
 * Reads and writes the sub-categories of an exam and the reply that carries them. A reply is
 * returned only after its last key has passed, so a failed read leaves the caller no half-filled
 * result.
 */
#include "app/models/catalogue/course_sub_category_data.h"

#include "app/models/home/record_lists.h"

namespace app::models {

CourseSubCategoryDataModel CourseSubCategoryDataModel::fromJson(const Json& map) {
  requireMap(map, "CourseSubCategoryDataModel");
  return {.subExamCategory = requireText(map, "sub_exam_category"), .sortingparam = requireText(map, "sortingparam")};
}

Json CourseSubCategoryDataModel::toJson() const {
  return Json{{"sub_exam_category", subExamCategory}, {"sortingparam", sortingparam}};
}

CourseSubCategoryResponseModel CourseSubCategoryResponseModel::fromJson(const Json& map) {
  requireMap(map, "CourseSubCategoryResponseModel");
  CourseSubCategoryResponseModel reply;
  reply.status = requireInt(map, "status");
  reply.msg = requireText(map, "msg");
  reply.data = home::requireRecords<CourseSubCategoryDataModel>(map, "data");
  // Read after the list, so a bad element in `data` ends the read before a missing `message` is
  // noticed.
  reply.message = requireText(map, "message");
  return reply;
}

Json CourseSubCategoryResponseModel::toJson() const {
  return Json{{"status", status}, {"msg", msg}, {"data", home::recordsJson(data)}, {"message", message}};
}

}  // namespace app::models
