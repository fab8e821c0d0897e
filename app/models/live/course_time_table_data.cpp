/*
 * Reads and writes a course's time table, strictly typed, from a single table of keys. Each Field
 * ties a key to one member of the entry, and the kind of member pointer that is set picks both the
 * reader in fromJson and the writer in toJson. The two directions therefore stay in step when the
 * table changes. The response wraps a list of entries and fails as a whole if one of them does.
 */
#include "app/models/live/course_time_table_data.h"

#include "app/models/json.h"

namespace app::models {

namespace {

using T = CourseTimeTableData;

// One key of the entry with the member that holds it; exactly one member pointer is set.
struct Field {
  // The pointers below default to null, and both loops test them one by one. An entry with none
  // set would be skipped without an error, and one with two set would have its key read into both
  // members.
  const char* key;
  std::string T::*text = nullptr;
  std::vector<JsonValue> T::*list = nullptr;
  bool T::*flag = nullptr;
  std::int64_t T::*number = nullptr;
  JsonValue T::*any = nullptr;
};

// These helpers set one pointer by name and leave the others null, which keeps the rule of one
// member per key.
Field text(const char* key, std::string T::*member) { return Field{.key = key, .text = member}; }
Field list(const char* key, std::vector<JsonValue> T::*member) { return Field{.key = key, .list = member}; }

// toJson walks this table and Json keeps insertion order, so the order here is the order of the
// written keys. It also decides which key is reported when several are bad: the first in the
// table.
const Field kFields[] = {
    text("id", &T::id), text("Title", &T::title), text("material_type", &T::materialType),
    text("file_link", &T::fileLink), list("livestream_links", &T::livestreamLinks),
    Field{.key = "low_latency_enabled", .flag = &T::lowLatencyEnabled},
    text("meeting_id", &T::meetingId), text("meeting_password", &T::meetingPassword),
    text("thumbnail", &T::thumbnail), text("course_id", &T::courseId), text("live_type", &T::liveType),
    text("live_status", &T::liveStatus), text("exam", &T::exam), text("subject", &T::subject),
    text("topic", &T::topic), text("concept", &T::concept_), text("section", &T::section),
    text("pdf_link", &T::pdfLink), text("pdf_link2", &T::pdfLink2), text("date_and_time", &T::dateAndTime),
    Field{.key = "strtotime", .number = &T::strtotime},
    text("download_link", &T::downloadLink), text("download_link2", &T::downloadLink2),
    list("download_links", &T::downloadLinks), list("links", &T::links),
    text("embed_url", &T::embedUrl), text("chat_status", &T::chatStatus), text("video_id", &T::videoId),
    Field{.key = "ytFlag", .number = &T::ytFlag},
    text("app_status", &T::appStatus), text("recording_schedule", &T::recordingSchedule),
    text("recording_hls", &T::recordingHls), text("media_id", &T::mediaId), text("free_flag", &T::freeFlag),
    text("open_outside_flag", &T::openOutsideFlag), text("is_premiere", &T::isPremiere),
    text("filter", &T::filter), text("filter_name", &T::filterName),
    Field{.key = "special_course", .any = &T::specialCourse},
    text("quiz_title_id", &T::quizTitleId), text("live_quiz_id", &T::liveQuizId), text("save_flag", &T::saveFlag),
    text("sortingparam", &T::sortingparam), text("live_rewind_enable", &T::liveRewindEnable),
};

// Checks only that the key holds an array; the elements are copied as they came, whatever their
// kind. An empty array gives an empty vector.
std::vector<JsonValue> requireValues(const Json& map, std::string_view key) {
  auto found = map.find(key);
  if (found == map.end() || !found->is_array()) throw JsonReadError("\"" + std::string(key) + "\": expected a list");
  std::vector<JsonValue> values;
  for (const auto& value : *found) values.emplace_back(value);
  return values;
}

}  // namespace

CourseTimeTableData CourseTimeTableData::fromJson(const Json& map) {
  requireMap(map, "CourseTimeTableData");
  T entry;
  for (const auto& field : kFields) {
    // `.*` binds more loosely than `.`, so this reads as entry.*(field.text): the pointer is taken
    // from the field first and then applied to the entry.
    if (field.text) entry.*field.text = requireText(map, field.key);
    if (field.list) entry.*field.list = requireValues(map, field.key);
    if (field.flag) entry.*field.flag = requireBool(map, field.key);
    if (field.number) entry.*field.number = requireInt(map, field.key);
    // The one lenient kind: readAny gives null for a missing key, so "special_course" may be
    // absent or of any type without failing the entry.
    if (field.any) entry.*field.any = readAny(map, field.key);
  }
  return entry;
}

Json CourseTimeTableData::toJson() const {
  Json map = Json::object();
  for (const auto& field : kFields) {
    if (field.text) map[field.key] = this->*field.text;
    if (field.flag) map[field.key] = this->*field.flag;
    if (field.number) map[field.key] = this->*field.number;
    if (field.any) map[field.key] = (this->*field.any).json();
    if (field.list) {
      // Begins as an array so that an empty list is written as [], which requireValues accepts,
      // and not as null.
      Json values = Json::array();
      for (const auto& value : this->*field.list) values.push_back(value.json());
      map[field.key] = std::move(values);
    }
  }
  return map;
}

CourseTimeTableResponse CourseTimeTableResponse::fromJson(const Json& map) {
  requireMap(map, "CourseTimeTableResponse");
  CourseTimeTableResponse response;
  response.status = requireInt(map, "status");
  response.msg = requireText(map, "msg");
  auto data = map.find("data");
  // The list may be empty but must be present. An element that CourseTimeTableData::fromJson
  // rejects ends the whole read, so a table is never returned with entries silently dropped.
  if (data == map.end() || !data->is_array()) throw JsonReadError("\"data\": expected a list");
  for (const auto& element : *data) response.data.push_back(CourseTimeTableData::fromJson(element));
  response.message = requireText(map, "message");
  response.total = requireInt(map, "total");
  return response;
}

Json CourseTimeTableResponse::toJson() const {
  Json entries = Json::array();
  for (const auto& entry : data) entries.push_back(entry.toJson());
  return Json{{"status", status}, {"msg", msg}, {"data", std::move(entries)}, {"message", message}, {"total", total}};
}

}  // namespace app::models
