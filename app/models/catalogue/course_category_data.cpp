/*
 * Reads and writes course categories and the reply that lists them. A category's keys sit in one
 * table that both directions walk, so reading and writing cannot drift apart, while the reply
 * names its three keys itself and leaves `data` to the shared list helpers.
 */
#include "app/models/catalogue/course_category_data.h"

#include "app/models/home/record_lists.h"

namespace app::models {

namespace {

using C = CourseCategoryData;
struct TextField {
  const char* key;
  std::string C::*member;
};
// Table order is both the order of the checks and the order of insertion: if `exam_name` and
// `enable` are both bad, the read ends at `exam_name`.
const TextField kFields[] = {
    {"id", &C::id},
    {"exam_name", &C::examName},
    {"exam_category", &C::examCategory},
    {"exam_logo", &C::examLogo},
    {"app_category", &C::appCategory},
    {"sortingparam", &C::sortingparam},
    {"enable", &C::enable},
    {"gif_display", &C::gifDisplay},
    {"examslugify", &C::examslugify},
};

}  // namespace

CourseCategoryData CourseCategoryData::fromJson(const Json& map) {
  requireMap(map, "CourseCategoryData");
  CourseCategoryData category;
  for (const auto& field : kFields) category.*field.member = requireText(map, field.key);
  return category;
}

Json CourseCategoryData::toJson() const {
  Json map = Json::object();
  for (const auto& field : kFields) map[field.key] = this->*field.member;
  return map;
}

CourseCategoryResponse CourseCategoryResponse::fromJson(const Json& map) {
  requireMap(map, "CourseCategoryResponse");
  CourseCategoryResponse reply;
  reply.message = requireText(map, "message");
  reply.status = requireInt(map, "status");
  reply.data = home::requireRecords<CourseCategoryData>(map, "data");
  return reply;
}

Json CourseCategoryResponse::toJson() const {
  return Json{{"message", message}, {"status", status}, {"data", home::recordsJson(data)}};
}

}  // namespace app::models
