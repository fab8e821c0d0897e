/*
 * Converts the exams, subjects, topics and lesson items of the free courses to and from JSON.
 * Exams, subjects and topics are short and spell out their keys in place. Recorded and live items
 * share a set of text members, which two key tables describe; each item type walks both tables and
 * adds its own keys by hand between or after them, so reading and writing follow the same
 * sequence.
 */
#include "app/models/free_courses/free_course_items.h"

#include "app/models/json.h"

namespace app::models {

namespace {

// The shared keys in their order; `strtotime` (live) and `ypdf_link2` (recorded) sit between
// date_and_time and download_link, and after ypdf_link.
struct ItemKey {
  const char* key;
  std::string FreeCourseItemFields::*member;
};
// Ends at "date_and_time" because live items place "strtotime" directly after it; a shared key
// that belongs later goes into the trailing table. The member is spelled `concept_` because
// `concept` is a keyword since C++20.
constexpr ItemKey kLeadingKeys[] = {
    {"id", &FreeCourseItemFields::id},           {"Title", &FreeCourseItemFields::title},
    {"material_type", &FreeCourseItemFields::materialType}, {"file_link", &FreeCourseItemFields::fileLink},
    {"thumbnail", &FreeCourseItemFields::thumbnail}, {"live_status", &FreeCourseItemFields::liveStatus},
    {"exam_id", &FreeCourseItemFields::examId},  {"subject", &FreeCourseItemFields::subject},
    {"topic", &FreeCourseItemFields::topic},     {"concept", &FreeCourseItemFields::concept_},
    {"section", &FreeCourseItemFields::section}, {"date_and_time", &FreeCourseItemFields::dateAndTime},
};
constexpr ItemKey kTrailingKeys[] = {
    {"download_link", &FreeCourseItemFields::downloadLink},
    {"recording_schedule", &FreeCourseItemFields::recordingSchedule},
    {"ypdf_link", &FreeCourseItemFields::ypdfLink},
};

// Takes the table by reference so that its length N is deduced and both tables fit. The item
// arrives as its shared FreeCourseItemFields part, which lets one function fill recorded and live
// items alike.
template <std::size_t N>
void readKeys(const Json& map, FreeCourseItemFields& item, const ItemKey (&keys)[N]) {
  for (const auto& [key, member] : keys) item.*member = requireText(map, key);
}
template <std::size_t N>
void writeKeys(Json& map, const FreeCourseItemFields& item, const ItemKey (&keys)[N]) {
  for (const auto& [key, member] : keys) map[key] = item.*member;
}

}  // namespace

FreeCoursesExamData FreeCoursesExamData::fromJson(const Json& map) {
  requireMap(map, "FreeCoursesExamData");
  // "totalvideos" is the one number here and must be a JSON integer; the other five keys must be
  // text.
  return {.id = requireText(map, "id"),
          .examName = requireText(map, "exam_name"),
          .examCategory = requireText(map, "exam_category"),
          .examLogo = requireText(map, "exam_logo"),
          .sortingparam = requireText(map, "sortingparam"),
          .totalvideos = requireInt(map, "totalvideos")};
}

Json FreeCoursesExamData::toJson() const {
  return Json{{"id", id},         {"exam_name", examName},         {"exam_category", examCategory},
              {"exam_logo", examLogo}, {"sortingparam", sortingparam}, {"totalvideos", totalvideos}};
}

FreeCourseSubjectData FreeCourseSubjectData::fromJson(const Json& map) {
  requireMap(map, "FreeCourseSubjectData");
  // The values are matched to members by position, and all four are text, so a changed order here
  // or in the struct would still compile but put values in the wrong members.
  return {requireText(map, "subjectid"), requireText(map, "subjectname"), requireText(map, "subjectlogo"),
          requireText(map, "sortingparam")};
}

Json FreeCourseSubjectData::toJson() const {
  return Json{{"subjectid", subjectid}, {"subjectname", subjectname}, {"subjectlogo", subjectlogo},
              {"sortingparam", sortingparam}};
}

FreeCourseTopicData FreeCourseTopicData::fromJson(const Json& map) {
  requireMap(map, "FreeCourseTopicData");
  // Positional as for the subject: the order must follow the member order of the struct.
  return {requireText(map, "topicid"), requireText(map, "topicname"), requireText(map, "topiclogo"),
          requireText(map, "sortingparam")};
}

Json FreeCourseTopicData::toJson() const {
  return Json{{"topicid", topicid}, {"topicname", topicname}, {"topiclogo", topiclogo}, {"sortingparam", sortingparam}};
}

FreeCourseRecordedData FreeCourseRecordedData::fromJson(const Json& map) {
  requireMap(map, "FreeCourseRecordedData");
  FreeCourseRecordedData item;
  readKeys(map, item, kLeadingKeys);
  readKeys(map, item, kTrailingKeys);
  // Comes straight after the trailing table, whose last row is "ypdf_link".
  item.ypdfLink2 = requireText(map, "ypdf_link2");
  item.saveFlag = requireText(map, "save_flag");
  return item;
}

Json FreeCourseRecordedData::toJson() const {
  Json map = Json::object();
  writeKeys(map, *this, kLeadingKeys);
  writeKeys(map, *this, kTrailingKeys);
  map["ypdf_link2"] = ypdfLink2;
  map["save_flag"] = saveFlag;
  return map;
}

FreeCourseLiveUpcomingData FreeCourseLiveUpcomingData::fromJson(const Json& map) {
  requireMap(map, "FreeCourseLiveUpcomingData");
  FreeCourseLiveUpcomingData item;
  readKeys(map, item, kLeadingKeys);
  // Null is allowed for this one key and leaves the optional unset, and toJson writes it back as
  // null. The shared keys around it must all be text.
  item.strtotime = requireIntOrNull(map, "strtotime");
  readKeys(map, item, kTrailingKeys);
  item.saveFlag = requireText(map, "save_flag");
  return item;
}

Json FreeCourseLiveUpcomingData::toJson() const {
  Json map = Json::object();
  // The calls add keys in the order the service uses, so "strtotime" has to be set between the two
  // tables.
  writeKeys(map, *this, kLeadingKeys);
  map["strtotime"] = orNull(strtotime);
  writeKeys(map, *this, kTrailingKeys);
  map["save_flag"] = saveFlag;
  return map;
}

}  // namespace app::models
