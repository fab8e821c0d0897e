/*
 * Converts course items and the reply that carries them between JSON and records. Most fields are
 * carried through a shared table, while link lists and the low-latency flag have their own readers
 * and writers. Two further factories build partly filled items, one from a free-course entry and
 * one from an audio id alone. The reply reads its items one by one, so a single bad item fails the
 * whole reply.
 */
#include "app/models/content/course_record_data.h"

#include "app/models/catalogue/carried_fields.h"
#include "app/models/json.h"

namespace app::models {

namespace {

using C = CourseRecordData;

// Starts from an array, so an empty vector is written as [] and not as null.
template <class Link>
Json linksJson(const std::vector<Link>& links) {
  Json list = Json::array();
  for (const auto& link : links) list.push_back(link.toJson());
  return list;
}

// A list every element of which must read as `Link`; `required` makes absent and null fail.
template <class Link>
std::vector<Link> readLinks(const Json& map, std::string_view key, bool required) {
  // Absent and null count the same: an error when required, otherwise an empty vector. A value of
  // another type, such as text, throws in both cases, and [] is accepted in both.
  auto found = map.find(key);
  if (found == map.end() || found->is_null()) {
    if (required) throw JsonReadError("\"" + std::string(key) + "\": expected a list");
    return {};
  }
  if (!found->is_array()) throw JsonReadError("\"" + std::string(key) + "\": expected a list");
  std::vector<Link> links;
  // An element that does not read throws out of the loop; none is skipped.
  for (const auto& element : *found) links.push_back(Link::fromJson(element));
  return links;
}

// A row with a member pointer is carried as it is. The four rows with nullptr supply a writing
// function instead, and fromJson reads those keys itself, so a new row of that kind needs its own
// reading step there. The key encrypted_links has no row, because it is written only when there is
// something to write.
const JsonField<C> kFields[] = {
    {"study_material_link", &C::studyMaterialLink},
    {"quorvel_version", &C::quorvelVersion},
    {"id", &C::id},
    {"parent_id", &C::parentId},
    {"Title", &C::title},
    {"material_type", &C::materialType},
    {"file_link", &C::fileLink},
    {"livestream_links", nullptr, [](const C& c) { return linksJson(c.livestreamLinks); }},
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
    {"download_links", nullptr, [](const C& c) { return linksJson(c.downloadLinks); }},
    {"links", nullptr,
     [](const C& c) {
       // The elements are arbitrary JSON values rather than a link type, so linksJson does not fit
       // and each value gives back its own JSON.
       Json list = Json::array();
       for (const auto& value : c.links) list.push_back(value.json());
       return list;
     }},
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
    {"test_title_id", &C::testTitleId},
    {"live_quiz_id", &C::liveQuizId},
    {"save_flag", &C::saveFlag},
    {"sortingparam", &C::sortingparam},
    {"live_rewind_enable", &C::liveRewindEnable},
    {"embed_url", &C::embedUrl},
    {"videos_count", &C::videosCount},
    {"files_count", &C::filesCount},
    {"tests_count", &C::testsCount},
    {"max_time_allowed", &C::maxTimeAllowed},
    {"duration", &C::duration},
    {"current_position", &C::currentPosition},
    {"recording_type", &C::recordingType},
    {"video_player_token", &C::videoPlayerToken},
    {"video_player_url", &C::videoPlayerUrl},
    {"cookie_key", &C::cookieKey},
    {"cookie_value", &C::cookieValue},
    {"enable_video_download", &C::enableVideoDownload},
    {"is_purchased", &C::isPurchased},
};

}  // namespace

// Fills the carried fields from the table first, then the typed ones. The keys livestream_links,
// low_latency_enabled and links must be present, whereas download_links and encrypted_links may be
// absent or null.
CourseRecordData CourseRecordData::fromJson(const Json& map) {
  requireMap(map, "CourseRecordData");
  CourseRecordData item;
  readCarried<C>(map, item, kFields);
  item.livestreamLinks = readLinks<CourseRecordedLiveStreamLink>(map, "livestream_links", true);
  item.lowLatencyEnabled = requireBool(map, "low_latency_enabled");
  item.downloadLinks = readLinks<CourseRecordedDownloadLink>(map, "download_links", false);
  // Unlike readLinks, this accepts elements of any type, but absent, null and non-list values all
  // fail.
  auto links = map.find("links");
  if (links == map.end() || !links->is_array()) throw JsonReadError("\"links\": expected a list");
  for (const auto& value : *links) item.links.emplace_back(value);
  item.encryptedLinks = readLinks<CourseRecordedEncryptedLink>(map, "encrypted_links", false);
  return item;
}

// Output can differ from the input in its empty lists: an absent download_links comes back as [],
// while an empty encrypted_links is left out.
Json CourseRecordData::toJson() const {
  Json map = writeFields<C>(*this, kFields);
  if (!encryptedLinks.empty()) map["encrypted_links"] = linksJson(encryptedLinks);
  return map;
}

// Encodes the id as JSON, so a text id appears in quotes and a numeric one without them.
std::string CourseRecordData::toString() const {
  return "Course Record Data(id: " + encodeJson(id.json()) + ", " + describeFields<C>(*this, kFields) + ")";
}

// Copies a chosen set of keys and leaves the other members at their defaults. It does not go
// through fromJson, so an entry without livestream_links or links is no error here.
CourseRecordData CourseRecordData::fromFreeCourseRecordedData(const Json& entry) {
  CourseRecordData item;
  item.id = readAny(entry, "id"), item.title = readAny(entry, "Title"), item.materialType = readAny(entry, "material_type");
  item.fileLink = readAny(entry, "file_link"), item.thumbnail = readAny(entry, "thumbnail");
  item.liveStatus = readAny(entry, "live_status"), item.subject = readAny(entry, "subject");
  item.topic = readAny(entry, "topic"), item.concept_ = readAny(entry, "concept"), item.section = readAny(entry, "section");
  item.dateAndTime = readAny(entry, "date_and_time"), item.downloadLink = readAny(entry, "download_link");
  item.recordingSchedule = readAny(entry, "recording_schedule"), item.saveFlag = readAny(entry, "save_flag");
  // Must follow the assignment of fileLink above, as it copies that value; a pdf_link in the entry
  // itself is not read.
  item.pdfLink = item.fileLink;  // the free list shows the entry's document as the item's PDF
  return item;
}

// Only the id is set, held as a JSON text; the remaining members keep their defaults.
CourseRecordData CourseRecordData::fromAudioData(std::string audioId) {
  CourseRecordData item;
  item.id = JsonValue(Json(std::move(audioId)));
  return item;
}

// The two similar texts differ in strictness: msg may be null, but message must be text. The total
// is taken as sent and is not compared with the number of items, so a reply with two items and a
// total of 50 is accepted.
CourseRecordResponse CourseRecordResponse::fromJson(const Json& map) {
  requireMap(map, "CourseRecordResponse");
  CourseRecordResponse response;
  response.status = requireInt(map, "status");
  response.msg = requireTextOrNull(map, "msg");
  auto data = map.find("data");
  // An empty list passes, while an absent or null one throws, so a reply without items must still
  // send [].
  if (data == map.end() || !data->is_array()) throw JsonReadError("\"data\": expected a list");
  for (const auto& element : *data) response.data.push_back(CourseRecordData::fromJson(element));
  response.message = requireText(map, "message");
  response.total = requireInt(map, "total");
  return response;
}

// Items are written in their stored order, and no items gives [], which fromJson requires.
Json CourseRecordResponse::toJson() const {
  Json items = Json::array();
  for (const auto& item : data) items.push_back(item.toJson());
  return Json{{"status", status}, {"msg", orNull(msg)}, {"data", std::move(items)}, {"message", message}, {"total", total}};
}

}  // namespace app::models
