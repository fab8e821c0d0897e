/*
 * Reads and writes two kinds of course reply, each through one template that serves both a
 * borrowed map and one handed over. A const map is passed on as it is, while a moved one reaches
 * requireRecords as an rvalue. Raw text is decoded first and then takes the moving path.
 */
#include "app/models/catalogue/all_course_response.h"

#include "app/models/home/record_lists.h"

namespace app::models {

namespace {

// From a map read in place (const Json&) or handed over (Json&&), which the courses then share.
template <class Map>
AllCourseResponse courseResponseFrom(Map&& map) {
  requireMap(map, "AllCourseResponse");
  AllCourseResponse reply;
  reply.message = requireText(map, "message");
  reply.status = requireInt(map, "status");
  // Stays last: once the map is forwarded as an rvalue its contents may be gone, so `message` and
  // `status` have to be read before.
  reply.data = home::requireRecords<AllCourseData>(std::forward<Map>(map), "data");
  return reply;
}

template <class Map>
CourseByIdResponseModel courseByIdFrom(Map&& map) {
  requireMap(map, "CourseByIdResponseModel");
  CourseByIdResponseModel reply;
  reply.message = requireText(map, "message");
  reply.msg = requireText(map, "msg");
  reply.status = requireInt(map, "status");
  reply.data = home::requireRecords<AllCourseData>(std::forward<Map>(map), "data");
  return reply;
}

}  // namespace

AllCourseResponse AllCourseResponse::fromJson(const Json& map) { return courseResponseFrom(map); }
AllCourseResponse AllCourseResponse::fromJson(Json&& map) { return courseResponseFrom(std::move(map)); }

Json AllCourseResponse::toJson() const {
  return Json{{"message", message}, {"status", status}, {"data", home::recordsJson(data)}};
}

CourseByIdResponseModel CourseByIdResponseModel::fromJson(const Json& map) { return courseByIdFrom(map); }
CourseByIdResponseModel CourseByIdResponseModel::fromJson(Json&& map) { return courseByIdFrom(std::move(map)); }

CourseByIdResponseModel CourseByIdResponseModel::fromRawJson(std::string_view text) {
  auto map = decodeJson(text);
  // This catches only text that does not decode; whether the result is a map is checked by
  // requireMap in courseByIdFrom.
  if (!map) throw JsonReadError("CourseByIdResponseModel: not JSON");
  return fromJson(std::move(*map));
}

Json CourseByIdResponseModel::toJson() const {
  return Json{{"message", message}, {"msg", msg}, {"status", status}, {"data", home::recordsJson(data)}};
}

}  // namespace app::models
