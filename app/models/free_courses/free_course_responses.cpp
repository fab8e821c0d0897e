/*
 * Turns the free-course replies into structs and back. Each fromJson first checks that it was
 * given a map, then fills the members key by key; the list goes through requireRecords, which
 * calls the item's own fromJson, so an exception from one item leaves the caller without a reply.
 * toJson rebuilds the map, with recordsJson writing the items.
 */
#include "app/models/free_courses/free_course_responses.h"

#include "app/models/home/record_lists.h"
#include "app/models/json.h"

namespace app::models {

FreeCoursesResponse FreeCoursesResponse::fromJson(const Json& map) {
  requireMap(map, "FreeCoursesResponse");
  FreeCoursesResponse reply;
  reply.message = requireText(map, "message");
  reply.status = requireInt(map, "status");
  reply.data = home::requireRecords<FreeCoursesExamData>(map, "data");
  return reply;
}

Json FreeCoursesResponse::toJson() const {
  return Json{{"message", message}, {"status", status}, {"data", home::recordsJson(data)}};
}

template <class Item, bool kHasTotal>
FreeCourseListResponse<Item, kHasTotal> FreeCourseListResponse<Item, kHasTotal>::fromJson(const Json& map) {
  requireMap(map, "free course reply");
  FreeCourseListResponse reply;
  reply.status = requireInt(map, "status");
  reply.msg = requireText(map, "msg");
  reply.data = home::requireRecords<Item>(map, "data");
  reply.message = requireText(map, "message");
  if constexpr (kHasTotal) reply.total = requireInt(map, "total");
  return reply;
}

template <class Item, bool kHasTotal>
Json FreeCourseListResponse<Item, kHasTotal>::toJson() const {
  Json map{{"status", status}, {"msg", msg}, {"data", home::recordsJson(data)}, {"message", message}};
  // Keys keep their insertion order, so "total" lands last, after "message".
  if constexpr (kHasTotal) map["total"] = total;
  return map;
}

// The template's members are defined in this .cpp, so each pairing used elsewhere needs its line
// here; without it the program fails to link.
template struct FreeCourseListResponse<FreeCourseSubjectData, false>;
template struct FreeCourseListResponse<FreeCourseTopicData, false>;
template struct FreeCourseListResponse<FreeCourseRecordedData, true>;
template struct FreeCourseListResponse<FreeCourseLiveUpcomingData, true>;

}  // namespace app::models
