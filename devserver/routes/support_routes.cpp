/*
 * Takes testimonials, lists workshops with their sessions and shows a meeting's waiting page.
 * Posted testimonials go into memory shared with the handler by pointer, so they last as long as
 * the server keeps that handler. The workshop handlers ask the data store on each request.
 */
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "devserver/envelope.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// Posted testimonials wait for the institute's approval: kept, not listed.
struct Testimonials {
  // Guards `posted`, since requests can arrive on several threads at once.
  std::mutex mutex;
  std::vector<Json> posted;
};

bool isRating(const std::string& text) {
  // stod throws on empty or wordy text and on values out of range; each of these counts as no
  // rating.
  try {
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    // The length check refuses trailing characters: "4.5" passes, "4.5x" does not. "nan" parses
    // but fails both comparisons.
    return used == text.size() && value >= 0 && value <= 5;
  } catch (const std::exception&) {
    return false;
  }
}

constexpr const char* kMeetingPage = R"(<!doctype html><html><head><meta charset="utf-8"><title>Workshop meeting</title></head>
<body style="font-family:sans-serif"><h1>Workshop meeting %ID%</h1><p>The host will let you in shortly.</p></body></html>)";

}  // namespace

void addSupportRoutes(RouteContext& context) {
  const DataStore& data = context.data;
  const BackendSettings& settings = context.settings;
  auto testimonials = std::make_shared<Testimonials>();

  context.server.Post("/api/post/insert_testimonial", [testimonials](const httplib::Request& req, httplib::Response& res) {
    const std::string userId = requestField(req, "user_id"), rating = requestField(req, "rating"), text = requestField(req, "testimonial");
    if (userId.empty() || text.empty()) return refuse(res, 400, "user_id and testimonial are required");
    if (!isRating(rating)) return refuse(res, 400, "rating must be a number from 0 to 5");
    std::lock_guard lock(testimonials->mutex);
    testimonials->posted.push_back(Json{{"user_id", userId}, {"rating", rating}, {"testimonial", text}});
    replyJson(res, 200, Json{{"status", 200}, {"message", "Thank you! Your testimonial will show once approved."}});
  });

  context.server.Get("/api/Workshops/listWorkshops", [&data, &settings](const httplib::Request& req, httplib::Response& res) {
    replyJson(res, 200, served(data.read("live/workshops").value_or(Json::object()), req, settings));
  });

  context.server.Get("/api/Workshops/listWorkshopSessions", [&data, &settings](const httplib::Request& req, httplib::Response& res) {
    const std::string id = requestField(req, "workshopId");
    if (id.empty()) return refuse(res, 400, "workshopId is required");
    const Json sessions = data.read("live/workshop_sessions").value_or(Json::object());
    // An unknown workshop gets an empty list with status 200, not an error.
    const Json list = sessions.contains(id) ? served(sessions[id], req, settings) : Json::array();
    replyJson(res, 200, Json{{"status", 200}, {"message", "Success"}, {"data", list}});
  });

  context.server.Get(R"(/workshops/meeting/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    std::string page = kMeetingPage;
    // The route admits digits only, so the number needs no escaping in the page. The 4 is the
    // length of "%ID%".
    page.replace(page.find("%ID%"), 4, req.matches[1].str());
    res.set_content(page, "text/html; charset=utf-8");
  });
}

}  // namespace devserver
