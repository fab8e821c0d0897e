/*
 * Turns class records and the list replies that hold them into structs and back into JSON. A class
 * is described once in kFields: entries with a member pointer are carried values, while those with
 * a function are written by it and read by hand in CourseLiveData::fromJson. The reply records
 * nest class records through requireRecords and recordsJson, so a JsonReadError from one class
 * leaves the outermost fromJson and no partial reply is returned. A class can also start from a
 * chat announcement, with no JSON involved.
 */
#include "app/models/live/course_live_data.h"

#include "app/models/catalogue/carried_fields.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/chat/chat_data.h"
#include "app/models/json.h"

namespace app::models {

namespace {

using C = CourseLiveData;

// Hands back a reference into `map`, so the map must outlive the use of the result. A missing key,
// a null and any other non-array value throw the same error; an empty array passes.
const Json& requireList(const Json& map, std::string_view key) {
  auto found = map.find(key);
  if (found == map.end() || !found->is_array()) throw JsonReadError("\"" + std::string(key) + "\": expected a list");
  return *found;
}

// Copies each element, so the result does not depend on the list staying alive. Elements may be of
// any kind, null included, and keep their positions: [1, null, "a"] gives three values.
std::vector<JsonValue> valuesOf(const Json& list) {
  std::vector<JsonValue> values;
  for (const auto& value : list) values.emplace_back(value);
  return values;
}

// Starts from an explicit array so that an empty vector is written as [] and not as null, which
// requireList would refuse when the text is read again.
Json valuesJson(const std::vector<JsonValue>& values) {
  Json list = Json::array();
  for (const auto& value : values) list.push_back(value.json());
  return list;
}

// The list under `key` with every element read by `fromJson`; a key without a list fails.
template <class Record>
std::vector<Record> requireRecords(const Json& map, std::string_view key) {
  std::vector<Record> records;
  // An empty list gives no records. The first element that its own fromJson rejects throws out of
  // the loop, which discards the records already built.
  for (const auto& element : requireList(map, key)) records.push_back(Record::fromJson(element));
  return records;
}

// Works for any record with a const toJson and keeps the vector's order. As in valuesJson, no
// records gives [] and not null.
template <class Record>
Json recordsJson(const std::vector<Record>& records) {
  Json list = Json::array();
  for (const auto& record : records) list.push_back(record.toJson());
  return list;
}

// An entry with nullptr covers a member that is not a JsonValue, so its function builds the JSON.
// Each such entry needs its own read in CourseLiveData::fromJson; without one the member would
// keep its default and be written as if that had arrived. Keys must match the server's spelling,
// as in "Title" with its capital, and may differ from the member, as "concept" does because that
// word is reserved in C++20.
const JsonField<C> kFields[] = {
    {"id", &C::id},
    {"Title", &C::title},
    {"material_type", &C::materialType},
    {"file_link", &C::fileLink},
    {"livestream_links", nullptr, [](const C& c) { return recordsJson(c.livestreamLinks); }},
    {"low_latency_enabled", nullptr, [](const C& c) { return Json(c.lowLatencyEnabled); }},
    {"meeting_id", &C::meetingId},
    {"meeting_password", &C::meetingPassword},
    {"thumbnail", &C::thumbnail},
    {"course_id", &C::courseId},
    {"live_type", &C::liveType},
    {"live_status", &C::liveStatus},
    {"exam", &C::exam},
    {"subject", &C::subject},
    {"topic", &C::topic},
    {"concept", &C::concept_},
    {"section", &C::section},
    {"pdf_link", &C::pdfLink},
    {"pdf_link2", &C::pdfLink2},
    {"date_and_time", &C::dateAndTime},
    {"strtotime", &C::strtotime},
    {"download_link", &C::downloadLink},
    {"download_link2", &C::downloadLink2},
    {"download_links", nullptr, [](const C& c) { return valuesJson(c.downloadLinks); }},
    {"links", nullptr, [](const C& c) { return valuesJson(c.links); }},
    {"chat_status", &C::chatStatus},
    {"video_id", &C::videoId},
    {"ytFlag", &C::ytFlag},
    {"app_status", &C::appStatus},
    {"recording_schedule", &C::recordingSchedule},
    {"recording_hls", &C::recordingHls},
    {"media_id", &C::mediaId},
    {"free_flag", &C::freeFlag},
    {"open_outside_flag", &C::openOutsideFlag},
    {"is_premiere", &C::isPremiere},
    {"filter", &C::filter},
    {"filter_name", &C::filterName},
    {"special_course", &C::specialCourse},
    {"quiz_title_id", &C::quizTitleId},
    {"live_quiz_id", &C::liveQuizId},
    {"save_flag", &C::saveFlag},
    {"sortingparam", &C::sortingparam},
    {"live_rewind_enable", &C::liveRewindEnable},
    {"embed_url", &C::embedUrl},
    {"video_player_url", nullptr, [](const C& c) { return orNull(c.videoPlayerUrl); }},
    {"video_player_token", nullptr, [](const C& c) { return orNull(c.videoPlayerToken); }},
    {"cookie_key", nullptr, [](const C& c) { return orNull(c.cookieKey); }},
    {"cookie_value", nullptr, [](const C& c) { return orNull(c.cookieValue); }},
    {"folder_wise_course", &C::folderWiseCourse},
    {"is_purchased", &C::isPurchased},
};

// Keeps absent and empty apart: no text becomes a null value, while "" stays an empty text. The
// text is not converted, so "12" remains a string and does not become a number.
JsonValue jsonOf(const std::optional<std::string>& text) { return text ? JsonValue(Json(*text)) : JsonValue(); }

}  // namespace

// Checks for a map first, so a wrong value is refused before any key is looked up. The table's
// carried members come next, then the eight members whose entries have no member pointer. The
// lists and the boolean are strict: a missing "links" or a "low_latency_enabled" of "1" throws.
CourseLiveData CourseLiveData::fromJson(const Json& map) {
  requireMap(map, "CourseLiveData");
  CourseLiveData live;
  readCarried<C>(map, live, kFields);
  live.livestreamLinks = requireRecords<CourseRecordedLiveStreamLink>(map, "livestream_links");
  live.lowLatencyEnabled = requireBool(map, "low_latency_enabled");
  live.downloadLinks = valuesOf(requireList(map, "download_links"));
  live.links = valuesOf(requireList(map, "links"));
  // These four may be missing or null, and both give an empty optional; a value of another kind,
  // such as a number, still throws. Their writers use orNull, so an absent one becomes null.
  live.cookieKey = requireTextOrNull(map, "cookie_key");
  live.cookieValue = requireTextOrNull(map, "cookie_value");
  live.videoPlayerToken = requireTextOrNull(map, "video_player_token");
  live.videoPlayerUrl = requireTextOrNull(map, "video_player_url");
  return live;
}

// The chat's video id serves as both `id` and `videoId`. Members not assigned here keep their
// defaults: null values, empty lists and a false `lowLatencyEnabled`.
CourseLiveData CourseLiveData::fromChat(const ChatData& chat) {
  CourseLiveData live;
  live.id = jsonOf(chat.videoId);
  live.videoId = jsonOf(chat.videoId);
  live.thumbnail = jsonOf(chat.image);
  live.courseId = jsonOf(chat.courseId);
  live.chatStatus = jsonOf(chat.readStatus);
  // Tested before being dereferenced; an absent flag leaves the member null, which stays distinct
  // from a flag that arrived as false or 0.
  if (chat.ytFlag) live.ytFlag = JsonValue(Json(*chat.ytFlag));
  if (chat.folderWiseCourse) live.folderWiseCourse = JsonValue(Json(*chat.folderWiseCourse));
  // One JSON false shared by the four flags, since copies of a JsonValue share what they hold.
  // Sharing does no harm because the held value is const: giving one flag a new value leaves the
  // others as they were.
  const JsonValue off(Json(false));
  live.isPremiere = off, live.saveFlag = off, live.liveRewindEnable = off, live.isPurchased = off;
  return live;
}

Json CourseLiveData::toJson() const { return writeFields<C>(*this, kFields); }

bool CourseLiveData::isBought() const { return isFlagOn(isPurchased); }

CourseLiveUpcomingData CourseLiveUpcomingData::fromJson(const Json& map) {
  requireMap(map, "CourseLiveUpcomingData");
  CourseLiveUpcomingData data;
  data.upcoming = requireRecords<CourseLiveData>(map, "upcoming");
  data.live = requireRecords<CourseLiveData>(map, "live");
  return data;
}

Json CourseLiveUpcomingData::toJson() const {
  // A braced list of pairs that each start with a text becomes a JSON object, and Json keeps
  // insertion order, so the order of the pairs here is the order of the keys in the output.
  return Json{{"upcoming", recordsJson(upcoming)}, {"live", recordsJson(live)}};
}

CourseLiveUpcomingResponse CourseLiveUpcomingResponse::fromJson(const Json& map) {
  requireMap(map, "CourseLiveUpcomingResponse");
  CourseLiveUpcomingResponse response;
  response.status = requireInt(map, "status");
  // `msg` may be null or missing in this reply, whereas CourseRecordedUpcomingResponse insists on
  // a text.
  response.msg = requireTextOrNull(map, "msg");
  // requireObject makes a bad "data" fail with an error naming that key, before the nested record
  // is read.
  response.data = CourseLiveUpcomingData::fromJson(requireObject(map, "data"));
  response.message = requireText(map, "message");
  response.total = requireInt(map, "total");
  return response;
}

Json CourseLiveUpcomingResponse::toJson() const {
  // `msg` goes through orNull so that its key is still written, as null, when there is no message.
  return Json{{"status", status}, {"msg", orNull(msg)}, {"data", data.toJson()}, {"message", message}, {"total", total}};
}

CourseRecordedUpcomingData CourseRecordedUpcomingData::fromJson(const Json& map) {
  requireMap(map, "CourseRecordedUpcomingData");
  CourseRecordedUpcomingData data;
  data.upcoming = requireRecords<CourseLiveData>(map, "upcoming");
  // The two lists hold different record types: `upcoming` uses the same class record as the live
  // reply, while `recorded` elements are read by CourseRecordData.
  data.recorded = requireRecords<CourseRecordData>(map, "recorded");
  return data;
}

Json CourseRecordedUpcomingData::toJson() const {
  return Json{{"upcoming", recordsJson(upcoming)}, {"recorded", recordsJson(recorded)}};
}

CourseRecordedUpcomingResponse CourseRecordedUpcomingResponse::fromJson(const Json& map) {
  requireMap(map, "CourseRecordedUpcomingResponse");
  CourseRecordedUpcomingResponse response;
  response.status = requireInt(map, "status");
  // A null `msg`, accepted by the live reply, throws here, and the member is therefore a plain
  // string that toJson writes directly.
  response.msg = requireText(map, "msg");
  response.data = CourseRecordedUpcomingData::fromJson(requireObject(map, "data"));
  response.message = requireText(map, "message");
  // Taken as sent and not compared with the lengths of the lists in `data`.
  response.total = requireInt(map, "total");
  return response;
}

Json CourseRecordedUpcomingResponse::toJson() const {
  return Json{{"status", status}, {"msg", msg}, {"data", data.toJson()}, {"message", message}, {"total", total}};
}

}  // namespace app::models
