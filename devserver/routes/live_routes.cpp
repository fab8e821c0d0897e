/*
 * Resolves a webinar's stream id to a schedule id and serves the player and meeting pages. The
 * schedule lookup accepts only streams that the sample video list has as webinar classes. The
 * pages take their texts from the query and need no lookup.
 */
#include <nlohmann/json.hpp>

#include "devserver/envelope.h"
#include "devserver/routes/live_pages.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// The streams of the sample's webinar classes (live type "6").
bool isWebinarStream(const DataStore& data, const std::string& streamId) {
  // Without this test an empty id would match a webinar item that has no recording_schedule,
  // because the missing value reads as "" below.
  if (streamId.empty()) return false;
  const auto sample = data.read("video/videos");
  if (!sample || !sample->contains("items")) return false;
  for (const auto& item : (*sample)["items"])
    if (item.value("live_type", "") == "6" && item.value("recording_schedule", "") == streamId) return true;
  return false;
}

}  // namespace

void addLiveRoutes(RouteContext& context) {
  const DataStore& data = context.data;
  context.server.Post("/api/Livepush/get_schedule_id_by_meetingid", [&data](const httplib::Request& req, httplib::Response& res) {
    const Json body = Json::parse(req.body, nullptr, false);
    // A malformed body or a stream_id that is not a string gets 400; a well-formed id that no
    // webinar has gets 404.
    if (!body.is_object() || !body.contains("stream_id") || !body["stream_id"].is_string()) {
      refuse(res, 400, "stream_id is required");
      return;
    }
    const std::string streamId = body["stream_id"].get<std::string>();
    if (!isWebinarStream(data, streamId)) {
      refuse(res, 404, "No schedule found for this stream");
      return;
    }
    // The schedule id is derived, not stored: stream "77" gives "sch-77".
    replyOk(res, Json{{"stream_id", streamId}, {"schedule_id", "sch-" + streamId}});
  });
  auto player = [](const httplib::Request& req, httplib::Response& res) {
    // The defaults apply only when the parameter is absent; "?name=" shows an empty name.
    const std::string id = req.has_param("webinarId") ? req.get_param_value("webinarId") : "rs-814";
    const std::string name = req.has_param("name") ? req.get_param_value("name") : "Guest";
    res.set_content(webinarPlayerPage(id, name), "text/html; charset=utf-8");
  };
  context.server.Get("/webinar/webinar-player", player);
  context.server.Get("/live/webinar.html", player);
  context.server.Get("/meeting/join", [](const httplib::Request& req, httplib::Response& res) {
    // There are no defaults here: a missing parameter leaves its place on the page empty.
    res.set_content(meetingJoinPage(req.get_param_value("meetingNumber"), req.get_param_value("userName")), "text/html; charset=utf-8");
  });
}

}  // namespace devserver
