/*
 * Serves the home screen's banner list and pictures, and accepts a notification request for a
 * topic. The list's picture names become full addresses that lead back to this server, where the
 * picture route reads the files from the data folder. The notification route only checks the
 * body's shape and answers.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "devserver/envelope.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

std::string rootOf(const httplib::Request& req) { return "http://" + req.get_header_value("Host") + "/"; }

bool isText(const Json& map, const char* key) { return map.contains(key) && map[key].is_string(); }

}  // namespace

void addHomeRoutes(RouteContext& context) {
  const DataStore& data = context.data;

  // The banners name their pictures relative to this server, so they load on any port.
  context.server.Get("/api/get/slider", [&data](const httplib::Request& req, httplib::Response& res) {
    Json reply = data.read("api/get/slider").value_or(Json::object());
    // A reply without "data" gets a null there, which the loop passes over without a step.
    for (auto& banner : reply["data"])
      if (isText(banner, "ImageLink")) banner["ImageLink"] = rootOf(req) + "files/" + banner["ImageLink"].get<std::string>();
    replyJson(res, 200, reply);
  });

  // The name may hold only lowercase letters and underscores, so no dot or slash from the request
  // reaches the file path.
  context.server.Get(R"(/files/banners/([a-z_]+)\.png)", [&data](const httplib::Request& req, httplib::Response& res) {
    std::ifstream file(data.root() / "banners" / (req.matches[1].str() + ".png"), std::ios::binary);
    if (!file) {
      res.status = 404;
      return;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    res.set_content(bytes.str(), "image/png");
  });

  // A push request for the admins' topic: {message: {topic, data}}.
  context.server.Post("/api/post/sendAdminNotification", [](const httplib::Request& req, httplib::Response& res) {
    const Json body = Json::parse(req.body, nullptr, false);
    // The order matters: each test makes the next lookup valid. A body that does not parse yields
    // a discarded value, which is no object and fails at the first test.
    const bool wellFormed = body.is_object() && body.contains("message") && body["message"].is_object() &&
                            isText(body["message"], "topic") && body["message"].contains("data") &&
                            body["message"]["data"].is_object();
    if (!wellFormed) {
      refuse(res, 400, "message.topic and message.data are required");
      return;
    }
    replyJson(res, 200, Json{{"status", 200}, {"message", "Notification sent to " + body["message"]["topic"].get<std::string>()}});
  });
}

}  // namespace devserver
