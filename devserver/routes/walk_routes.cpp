/*
 * Keeps walk records in memory and serves them over two HTTP routes, one storing a record and one
 * listing those filed under the request's User-ID. Both handlers hold the same store by shared
 * pointer, so it lives as long as they do. Its mutex guards the map and the id counter together,
 * and each handler takes it before touching either.
 */
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "devserver/envelope.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// Accepts a string of ASCII digits only: "120" passes, while the number 120, "", "-5" and "1.5"
// fail.
bool isDecimal(const Json& value) {
  if (!value.is_string()) return false;
  const std::string text = value.get<std::string>();
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string nowIso() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

// The walks each student posted (by the User-ID header), oldest first.
struct Walks {
  std::mutex mutex;
  std::map<std::string, std::vector<Json>> byUser;
  int nextId = 1;
};

}  // namespace

void addWalkRoutes(RouteContext& context) {
  auto walks = std::make_shared<Walks>();

  context.server.Post("/api/post/postwalkingtracker", [walks](const httplib::Request& req, httplib::Response& res) {
    const Json body = Json::parse(req.body, nullptr, false);
    // Malformed text parses to a discarded value, which is no object. That test comes first
    // because `value` throws on a non-object; a missing field reads as null, which `isDecimal`
    // rejects.
    if (!body.is_object() || !isDecimal(body.value("no_of_steps", Json())) || !isDecimal(body.value("walking_time", Json())))
      return refuse(res, 400, "no_of_steps and walking_time are required");
    const std::string userId = req.get_header_value("User-ID");
    std::lock_guard lock(walks->mutex);
    walks->byUser[userId].push_back(Json{{"id", std::to_string(walks->nextId++)},
                                         {"user_id", userId},
                                         {"no_of_steps", body["no_of_steps"]},
                                         {"walking_time", body["walking_time"]},
                                         {"datetime", nowIso()},
                                         {"enable", "1"}});
    replyJson(res, 200, Json{{"status", 200}, {"message", "Walk saved"}, {"data", nullptr}});
  });

  context.server.Get("/api/get/userwalkingtracker", [walks](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(walks->mutex);
    Json list = Json::array();
    // Indexing inserts an empty list for an unknown user, so this read needs the lock too and
    // answers with an empty array.
    for (const auto& walk : walks->byUser[req.get_header_value("User-ID")]) list.push_back(walk);
    replyJson(res, 200, Json{{"status", 200}, {"msg", "Success"}, {"data", list}, {"message", "Success"}});
  });
}

}  // namespace devserver
