/*
 * Reads and writes the folder nodes of a content tree and the reply that wraps them. A node is
 * handled by one table that pairs each JSON key with a member, and both directions loop over it.
 * The reply handles its few keys by hand and passes each element of its list to the node's
 * functions.
 */
#include "app/models/content/content_parent_data.h"

#include <nlohmann/json.hpp>

namespace app::models {

namespace {

using P = ContentParentData;
// Pairs a JSON key with the member that holds its text; the member pointer lets one loop serve all
// fields.
struct TextField {
  const char* key;
  P::Text P::*member;
};
// Each text member of the node has a row here. A member added without one would be neither read
// nor written, and nothing would report it.
const TextField kFields[] = {
    {"id", &P::id},
    {"creator_id", &P::creatorId},
    {"vuid", &P::vuid},
    {"title", &P::title},
    {"description", &P::description},
    {"live_link", &P::liveLink},
    {"link", &P::link},
    {"image", &P::image},
    {"status", &P::status},
    {"type", &P::type},
    {"live_type", &P::liveType},
    {"enable", &P::enable},
    {"parent_id", &P::parentId},
    {"course_id", &P::courseId},
    {"created_at", &P::createdAt},
    {"last_modified_at", &P::lastModifiedAt},
    {"stream_status", &P::streamStatus},
    {"event_date", &P::eventDate},
    {"room", &P::room},
    {"recordings", &P::recordings},
    {"rtmp_url", &P::rtmpUrl},
    {"live_hls_urls", &P::liveHlsUrls},
    {"sortingparam", &P::sortingparam},
    {"app_status", &P::appStatus},
    {"test_id", &P::testId},
    {"deleted", &P::deleted},
    {"uniqueidentity", &P::uniqueidentity},
    {"videos_count", &P::videosCount},
    {"files_count", &P::filesCount},
    {"tests_count", &P::testsCount},
    {"duration", &P::duration},
    {"max_per_video_views", &P::maxPerVideoViews},
    {"max_video_watch_time", &P::maxVideoWatchTime},
    {"recording_type", &P::recordingType},
    {"save_pdf", &P::savePdf},
    {"date_and_time", &P::dateAndTime},
};

}  // namespace

ContentParentData ContentParentData::fromJson(const Json& map) {
  requireMap(map, "ContentParentData");
  ContentParentData node;
  for (const auto& field : kFields) node.*field.member = readText(map, field.key);
  return node;
}

// Writes a key for each row, with null where the member has no text.
Json ContentParentData::toJson() const {
  Json map = Json::object();
  for (const auto& field : kFields) map[field.key] = orNull(this->*field.member);
  return map;
}

FolderCourseContentParent FolderCourseContentParent::fromJson(const Json& map) {
  requireMap(map, "FolderCourseContentParent");
  FolderCourseContentParent reply;
  reply.message = readText(map, "message");
  reply.status = readInt(map, "status");
  // Absent and null both leave the list unset; any other value that is not a list throws.
  if (const Json* data = findKey(map, "data"); data && !data->is_null()) {
    if (!data->is_array()) throw JsonReadError("\"data\": expected a list of folders");
    // Creates the list before filling it, so "data": [] becomes an empty list and stays distinct
    // from no data.
    reply.data.emplace();
    for (const auto& node : *data) reply.data->push_back(ContentParentData::fromJson(node));
  }
  reply.total = readInt(map, "total");
  return reply;
}

Json FolderCourseContentParent::toJson() const {
  // Stays null unless the reply has a list, so an unset list writes null and an empty one writes
  // [].
  Json nodes = nullptr;
  if (data) {
    nodes = Json::array();
    for (const auto& node : *data) nodes.push_back(node.toJson());
  }
  return Json{{"message", orNull(message)}, {"status", orNull(status)}, {"data", std::move(nodes)}, {"total", orNull(total)}};
}

}  // namespace app::models
