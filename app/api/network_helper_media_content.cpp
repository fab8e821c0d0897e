/*
 * Fetches classes, audio, clips and bonus episodes, and manages the channel-membership link. These
 * are free functions that take the NetworkHelper by value, so each coroutine keeps its own copy
 * across suspensions and does not depend on the caller's object. List replies go through a
 * response model, while the short membership replies are read by dataText or returned as plain
 * JSON. The bonus episodes are the one case that joins two requests into one result.
 */
#include "app/api/course_list_reply.h"
#include "app/api/media_content_endpoints.h"
#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/api/reply_json.h"
#include "app/models/json.h"

// The live-class timetable, audio classes, short clips, the members' bonus episodes and the
// channel-membership link.
namespace app::media_content {

using engine::Future;
using models::Json;

namespace {

RequestOptions withQueries(Json queries) { return RequestOptions{.queries = models::JsonValue(std::move(queries))}; }

// A form post without fields.
RequestOptions emptyForm() { return RequestOptions{.body = models::JsonValue(Json::object())}; }

// `data`, or `data`.`key`, as text; anything else fails the reply.
std::string dataText(const Json& reply, const char* key = nullptr) {
  // Without a key {"data": "abc"} gives abc, and with key "k" {"data": {"k": "abc"}} gives the
  // same. Numbers are not converted: {"data": 5} throws.
  models::requireMap(reply, "reply");
  const Json* data = models::findKey(reply, "data");
  if (key) {
    if (!data || !data->is_object()) throw models::JsonReadError("\"data\": expected a map");
    // The pointer moves from the outer value to the wanted member, so the single check below
    // serves both shapes, and its message names the level that failed.
    data = models::findKey(*data, key);
  }
  if (!data || !data->is_string()) throw models::JsonReadError(std::string("\"") + (key ? key : "data") + "\": expected text");
  return data->get<std::string>();
}

}  // namespace

Future<std::vector<models::CourseLiveData>> getVideoTimetable(NetworkHelper network, Json queries) {
  auto reply = co_await network.call("getVideoTimetable", RequestType::GET, "get/purchasedlivecourseclassbytypev2", withQueries(std::move(queries)));
  co_return models::VideoTimetableResponse::fromJson(replyJson(reply)).data;
}

Future<std::vector<models::AudioData>> getAudio(NetworkHelper network, Json queries) {
  auto reply = co_await network.call("getAudio", RequestType::GET, "get/audio_class", withQueries(std::move(queries)));
  co_return models::AudioResponse::fromJson(replyJson(reply)).data;
}

Future<std::optional<std::vector<models::VideoShortData>>> getVideoShorts(NetworkHelper network) {
  auto options = withQueries(Json{{"start", "-1"}});  // named: g++ 12 mishandles it inside co_await
  auto reply = co_await network.call("getVideoShorts", RequestType::GET, "get/shorts", std::move(options));
  // The list stays optional here, unlike the timetable and audio lists, so callers must handle
  // nullopt.
  co_return models::VideoShortsResponse::fromJson(replyJson(reply)).data;
}

Future<models::BonusEpisodes> getBonusEpisodes(NetworkHelper network) {
  Json courseFilter{{"start", "-1"}, {"exam_id", ""}};
  // Only the course list is asked with the catalogue limits; the folder request below keeps the
  // default ones.
  RequestOptions courseQuery{.queries = models::JsonValue(std::move(courseFilter)), .limits = kCatalogueLimits};
  auto courses = co_await network.call("getBonusEpisodes", RequestType::GET, "get/courselistnewv2", std::move(courseQuery));
  auto list = co_await courseResponseFromReply(std::move(courses));
  // This stops before the folder request is sent, and it also makes the front() below valid, which
  // on an empty vector would be undefined.
  if (list.data.empty()) throw CustomException("No bonus episodes course");
  // The folder and course ids are constants, not values read from the course list above.
  auto folderQuery = withQueries(Json{{"parent_id", "2"}, {"course_id", "2"}, {"start", "-1"}});
  auto items = co_await network.call("getBonusEpisodes", RequestType::GET, "get/folder_contentsv3", std::move(folderQuery));
  models::BonusEpisodes episodes;
  // Only the first course of the list is kept.
  episodes.allCourses = std::move(list.data.front());
  episodes.courseRecords = models::CourseRecordResponse::fromJson(replyJson(items)).data;
  co_return episodes;
}

Future<std::string> getYtconnectionStatus(NetworkHelper network) {
  RequestOptions none;  // named: g++ 12 may destroy a defaulted co_await argument twice
  auto reply = co_await network.call("getYtconnectionStatus", RequestType::GET, "ytsubscription/get-yt-membership-details", std::move(none));
  // The status text is returned as received, so its possible values are for the caller to
  // interpret.
  co_return dataText(replyJson(reply), "connection_status");
}

Future<std::string> getOneTimeYTConnectionToken(NetworkHelper network) {
  auto reply = co_await network.call("getOneTimeYTConnectionToken", RequestType::POST, "auth/getOneTimeToken", emptyForm());
  co_return dataText(replyJson(reply));
}

Future<Json> disconnectYtMembership(NetworkHelper network) {
  auto reply = co_await network.call("disconnectYtMembership", RequestType::POST, "ytsubscription/disconnectYT", emptyForm());
  // No model is applied: the caller gets the decoded reply and must read the outcome from it.
  co_return replyJson(reply);
}

}  // namespace app::media_content
