/*
 * Builds the bucket a download is filed under from a course, a test series or stored JSON. The two
 * catalogue sources hold loosely typed values, so each passes through a text check before it is
 * copied. The source's id ends up in `type`, next to the fixed "others" of the catch-all.
 */
#include "app/models/downloads/course_wise_download_data.h"

#include "app/models/catalogue/all_course_data.h"
#include "app/models/json.h"
#include "app/models/tests/test_series_data.h"

namespace app::models {

namespace {

// Takes the value only if it already is a JSON string. An id that arrived as the number 12 throws
// and is not turned into "12"; `name` serves only to tell in the error which value failed.
std::string textOf(const JsonValue& value, const char* name) {
  if (!value.json().is_string()) throw JsonReadError(std::string("CourseWiseDownloadData: ") + name + " is not text");
  return value.json().get<std::string>();
}

}  // namespace

CourseWiseDownloadData CourseWiseDownloadData::others() { return {.thumbnail = "", .name = "Others", .type = "others"}; }

CourseWiseDownloadData CourseWiseDownloadData::fromAllCourseData(const AllCourseData& course) {
  return {.thumbnail = textOf(course.courseThumbnail, "course_thumbnail"),
          .name = textOf(course.courseName, "course_name"),
          .type = textOf(course.id, "id")};
}

CourseWiseDownloadData CourseWiseDownloadData::fromTestSeriesData(const TestSeriesData& series) {
  return {.thumbnail = textOf(series.logo, "logo"), .name = textOf(series.title, "title"), .type = textOf(series.id, "id")};
}

CourseWiseDownloadData CourseWiseDownloadData::fromJson(const Json& map) {
  requireMap(map, "CourseWiseDownloadData");
  return {.thumbnail = requireText(map, "thumbnail"), .name = requireText(map, "name"), .type = requireText(map, "type")};
}

Json CourseWiseDownloadData::toJson() const { return Json{{"thumbnail", thumbnail}, {"type", type}, {"name", name}}; }

std::string CourseWiseDownloadData::toString() const {
  return "CourseWiseDownloadData(thumbnail: " + thumbnail + ", type: " + type + ", name: " + name + ")";
}

}  // namespace app::models
