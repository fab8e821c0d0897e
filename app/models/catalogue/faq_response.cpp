/*
 * Reads and writes the course FAQ reply. One key table drives both directions of a record, so
 * parsing and writing cannot disagree on a key name; the reply around it handles its three keys by
 * hand and leaves the list to the shared record helpers.
 */
#include "app/models/catalogue/faq_response.h"

#include "app/models/home/record_lists.h"
#include "app/models/json.h"

namespace app::models {

namespace {

struct FaqKey {
  const char* key;
  std::optional<std::string> FaqData::*member;
};
// A new field needs a row here as well as its member; without the row it is neither read nor
// written, yet equality still compares it. Row order is the order of the written keys.
constexpr FaqKey kFaqKeys[] = {
    {"id", &FaqData::id},           {"course_id", &FaqData::courseId},         {"folder_courses", &FaqData::folderCourses},
    {"question", &FaqData::question}, {"answer", &FaqData::answer},           {"sortingparam", &FaqData::sortingparam},
    {"datetime", &FaqData::datetime}, {"deleted", &FaqData::deleted},
};

}  // namespace

FaqData FaqData::fromJson(const Json& map) {
  requireMap(map, "FaqData");
  FaqData faq;
  for (const auto& [key, member] : kFaqKeys) faq.*member = requireTextOrNull(map, key);
  return faq;
}

Json FaqData::toJson() const {
  Json map = Json::object();
  for (const auto& [key, member] : kFaqKeys) map[key] = orNull(this->*member);
  return map;
}

FaqResponse FaqResponse::fromJson(const Json& map) {
  requireMap(map, "FaqResponse");
  FaqResponse reply;
  reply.message = requireTextOrNull(map, "message");
  reply.status = requireIntOrNull(map, "status");
  // The null test comes first because requireRecords is for a list that must be there. The skipped
  // case leaves the vector empty, and toJson still writes the key, so an absent list does not come
  // back as absent.
  const Json* data = findKey(map, "data");
  if (data && !data->is_null()) reply.data = home::requireRecords<FaqData>(map, "data");
  return reply;
}

Json FaqResponse::toJson() const {
  return Json{{"message", orNull(message)}, {"status", orNull(status)}, {"data", home::recordsJson(data)}};
}

}  // namespace app::models
