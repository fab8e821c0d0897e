#include "app/models/catalogue/all_course_response.h"

#include "app/models/home/record_lists.h"

namespace app::models {

AllCourseResponse AllCourseResponse::fromJson(const Json& map) {
  requireMap(map, "AllCourseResponse");
  AllCourseResponse reply;
  reply.message = requireText(map, "message");
  reply.status = requireInt(map, "status");
  reply.data = home::requireRecords<AllCourseData>(map, "data");
  return reply;
}

Json AllCourseResponse::toJson() const {
  return Json{{"message", message}, {"status", status}, {"data", home::recordsJson(data)}};
}

CourseByIdResponseModel CourseByIdResponseModel::fromJson(const Json& map) {
  requireMap(map, "CourseByIdResponseModel");
  CourseByIdResponseModel reply;
  reply.message = requireText(map, "message");
  reply.msg = requireText(map, "msg");
  reply.status = requireInt(map, "status");
  reply.data = home::requireRecords<AllCourseData>(map, "data");
  return reply;
}

CourseByIdResponseModel CourseByIdResponseModel::fromRawJson(std::string_view text) {
  auto map = decodeJson(text);
  if (!map) throw JsonReadError("CourseByIdResponseModel: not JSON");
  return fromJson(*map);
}

Json CourseByIdResponseModel::toJson() const {
  return Json{{"message", message}, {"msg", msg}, {"status", status}, {"data", home::recordsJson(data)}};
}

}  // namespace app::models
