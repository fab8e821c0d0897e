/*
 * Asks the back-end for playback data and reports progress to it. The methods build
 * RequestOptions, await a reply through call, callForBody or the HTTP client, and turn the JSON
 * into records. getVideoDetailsById has an extra step in front, waiting for a token that travels
 * as a header. Two free functions without any network access do the fiddly reading:
 * qualityLinksOfPlaylist takes the links out of a playlist text for getMediaIDVideoQualityLinks,
 * and completedVideoIds picks the finished videos for markVideoAsComplete.
 */
#include <algorithm>
#include <stdexcept>

#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/api/recaptcha_check.h"
#include "app/api/reply_json.h"
#include "app/api/security.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/models/json.h"
#include "app/storage/utility.h"

// Playback: a video's details behind the bot check, watch counts and time, timestamps, quality
// links and completion marks.
namespace app {

using engine::Future;
using models::Json;
using platform::HttpResponse;

namespace {

// The order matters: qualityLinksOfPlaylist picks a label by the link's place in the reversed
// list, so index 0 is "Audio" and index 5 is "720p".
constexpr const char* kQualityLabels[] = {"Audio", "144p", "240p", "360p", "480p", "720p"};

// A line break would end the header line early. The length 3 is needed because a string built from
// the bare literal would stop at the NUL and not search for it.
bool fitsInHeader(const std::string& value) { return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos; }

RequestOptions queryOptions(Json queries) { return RequestOptions{.queries = models::JsonValue(std::move(queries))}; }
RequestOptions bodyOptions(Json body) { return RequestOptions{.body = models::JsonValue(std::move(body))}; }

// The common pattern, except that another 2xx fails with the whole body.
Future<HttpResponse> callForBody(std::string label, RequestType type, std::string path, RequestOptions options) {
  std::optional<HttpResponse> reply;
  try {
    reply = co_await NetworkHelper::client().request(type, std::move(path), std::move(options));
  } catch (const platform::HttpError& e) {
    dLog(label + " - " + e.what());
    throw FetchDataException(e.response());
  }
  if (reply->status != 200) throw BadRequestException(reply->body);
  // The explicit move is needed: *reply is not a plain local variable, so without it the response
  // and its body would be copied.
  co_return std::move(*reply);
}

}  // namespace

std::vector<std::string> completedVideoIds(const Json& data) {
  std::vector<std::string> ids;
  if (!data.is_object()) return ids;
  // Only a numeric 1 counts, whole or floating. From {"7": 1, "8": 0, "9": 1.0, "10": "1"} the ids
  // 7 and 9 are taken; the text "1" and the value true are not.
  for (const auto& [id, value] : data.items())
    if (value.is_number_integer() ? value.get<std::int64_t>() == 1 : value.is_number_float() && value.get<double>() == 1.0)
      ids.push_back(id);
  return ids;
}

std::vector<models::RecordedVideoQualityModel> qualityLinksOfPlaylist(const std::string& playlist) {
  // Cuts a text at each occurrence of by and always yields at least one part, so "aNONEb" gives
  // "a" and "b". The separator must not be empty, or the search would never advance.
  auto split = [](const std::string& text, const std::string& by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (auto at = text.find(by); at != std::string::npos; at = text.find(by, from)) {
      parts.push_back(text.substr(from, at - from));
      from = at + by.size();
    }
    parts.push_back(text.substr(from));
    return parts;
  };
  std::vector<std::string> links;
  for (const auto& piece : split(playlist, "NONE"))
    for (const auto& fragment : split(piece, "#")) {
      const auto http = fragment.find("http");
      if (http == std::string::npos) continue;
      // A link in mid-fragment loses the fragment's last character, which is the line break when
      // the link stands on its own line. For "\nhttpX\n" the size is 7 and http is 1, so 5
      // characters remain: "httpX". A fragment that starts with the link is kept whole.
      links.push_back(http == 0 ? fragment : fragment.substr(http, fragment.size() - 1 - http));
    }
  // The last link of the playlist gets the first label: links a, b, c become c "Audio", b "144p",
  // a "240p".
  std::reverse(links.begin(), links.end());
  std::vector<models::RecordedVideoQualityModel> qualities;
  for (const auto& link : links) {
    // Takes the place of the first equal link, so a link that occurs twice gets the same label
    // both times.
    const auto first = static_cast<std::size_t>(std::find(links.begin(), links.end(), link) - links.begin());
    // The labels run out after six: a further quality is named by its place rather than lost.
    std::string label = first < std::size(kQualityLabels) ? kQualityLabels[first] : "Quality " + std::to_string(first + 1);
    qualities.push_back({.quality = std::move(label), .link = link});
  }
  return qualities;
}

// The bot check runs first, and if it throws, no details are requested. The context is held by
// reference across that wait, so it must stay alive until then.
Future<models::CourseRecordData> NetworkHelper::getVideoDetailsById(Json queries, engine::BuildContext& context,
                                                                   platform::HttpHeaders extraHeaders) {
  std::optional<std::string> token;
  try {
    token = co_await getReCaptchaValue(context);
  } catch (...) {
    throw std::runtime_error("Error retreiving reCaptcha value: " + errorText(std::current_exception()));
  }
  platform::HttpHeaders headers{{"IS-IPAD", storage::Utility::isIpad() ? "1" : "0"}};
  // A missing, empty or unfit token only leaves the header out; the request is still sent and the
  // server decides.
  if (token && !token->empty() && fitsInHeader(*token)) headers.push_back({"X-Recaptcha-Token", *token});
  for (auto& [name, value] : extraHeaders) {
    // An extra header replaces one of the same name instead of being sent beside it: an extra
    // IS-IPAD of "1" removes the "0" set above. Names are compared with exact case, and among
    // equal extras the last one wins.
    std::erase_if(headers, [&](const auto& header) { return header.first == name; });
    headers.push_back({name, value});
  }
  RequestOptions options{.extraHeaders = std::move(headers), .queries = models::JsonValue(std::move(queries))};
  std::optional<HttpResponse> reply;
  try {
    reply = co_await client().request(RequestType::GET, "get/fetchVideoDetailsById", std::move(options));
  } catch (const platform::HttpError& e) {
    dLog(std::string("getVideoDetailsById - ") + e.what());
    throw FetchDataException(e.response());
  }
  if (reply->status != 200) throw BadRequestException(reply->statusText);
  co_return models::CourseRecordData::fromJson(models::requireObject(replyJson(*reply), "data"));
}

Future<void> NetworkHelper::updateVideoWatchAttempts(Json body) {
  RequestOptions options = bodyOptions(std::move(body));
  // The reply is not read; returning without an exception is the only sign of success.
  co_await callForBody("updateVideoWatchAttempts", RequestType::POST, "post/watch_videov2", std::move(options));
}

Future<models::VideoRestrictionResponseModel> NetworkHelper::checkVideoRestriction(Json queries) {
  RequestOptions options = queryOptions(std::move(queries));
  auto reply = co_await call("checkVideoRestriction", RequestType::GET, "get/canviewvideo", std::move(options));
  co_return models::VideoRestrictionResponseModel::fromJson(replyJson(reply));
}

Future<CustomResponseModel> NetworkHelper::updateVideoWatchTime(Json body) {
  RequestOptions options = bodyOptions(std::move(body));
  auto reply = co_await call("updateVideoWatchTime", RequestType::POST, "post/update_video_views_watch_time",
                             std::move(options));
  co_return CustomResponseModel::fromJson(replyJson(reply));
}

Future<std::vector<models::VideoTimestampModel>> NetworkHelper::getVideoTimestamp(Json queries) {
  RequestOptions options = queryOptions(std::move(queries));
  auto reply = co_await callForBody("getVideoTimestamp", RequestType::GET, "get/get_video_timestamps", std::move(options));
  const Json map = replyJson(reply);
  models::requireMap(map, "video timestamps reply");
  auto data = map.find("data");
  if (data == map.end() || !data->is_array()) throw models::JsonReadError("\"data\": expected a list");
  std::vector<models::VideoTimestampModel> points;
  for (const auto& element : *data) points.push_back(models::VideoTimestampModel::fromJson(element));
  co_return points;
}

Future<std::vector<models::RecordedVideoQualityModel>> NetworkHelper::getMediaIDVideoQualityLinks(std::string mediaId) {
  std::optional<HttpResponse> reply;
  try {
    RequestOptions options = queryOptions(Json{{"media_id", mediaId}});
    reply = co_await client().request(RequestType::GET, "get/getHlsQualtiesFromMediaId", std::move(options));
  } catch (const platform::HttpError& e) {
    dLog(std::string("Media Quality Links Error : ") + e.what());
    // The server's answer becomes the error text. Without a response there is nothing to quote, so
    // the HttpError itself goes on.
    if (e.response() && e.response()->status != 200) throw std::runtime_error(e.response()->body);
    throw;
  }
  if (reply->status != 200) throw std::runtime_error(reply->body);
  co_return qualityLinksOfPlaylist(models::requireText(replyJson(*reply), "data"));
}

Future<std::vector<models::RecordedVideoQualityModel>> NetworkHelper::getMpdLinks(bool folderWise, std::string videoId) {
  RequestOptions options = queryOptions(Json{{"folder_wise_course", folderWise ? "1" : "0"}, {"videoid", videoId}});
  auto reply = co_await call("getMpdLinks", RequestType::GET, "get/get_mpd_drm_links", std::move(options));
  const Json map = replyJson(reply);
  models::requireMap(map, "DASH links reply");
  auto data = map.find("data");
  if (data == map.end() || !data->is_array()) throw models::JsonReadError("\"data\": expected a list");
  std::vector<models::RecordedVideoQualityModel> links;
  for (const auto& element : *data)
    links.push_back({.quality = models::requireText(element, "quality"),
                     .link = Security::decrypt(models::requireText(element, "path"))});
  co_return links;
}

Future<std::vector<std::string>> NetworkHelper::markVideoAsComplete(Json body) {
  RequestOptions options = bodyOptions(std::move(body));
  auto reply = co_await call("markVideoAsComplete", RequestType::POST_RAW, "post/toggleMarkAsComplete", std::move(options));
  const Json map = replyJson(reply);
  models::requireMap(map, "completion reply");
  // Called for its check alone: on a const nlohmann::json, reading an absent key with [] is
  // undefined, so this has to stay ahead of the access below.
  models::requireObject(map, "data");
  co_return completedVideoIds(map["data"]);
}

}  // namespace app
