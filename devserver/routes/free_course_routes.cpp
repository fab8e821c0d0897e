/*
 * Serves the free-course catalogue from one sample document. Lists lie under a section name and
 * then a key, which is an exam id, a course id, or ids joined with slashes as the choice narrows
 * from subject to topic to recorded class. Handlers build the key from the query, fetch the list
 * and wrap it. An unknown key gives an empty list with status 200, not an error.
 */
#include <algorithm>
#include <nlohmann/json.hpp>

#include "devserver/envelope.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

Json listReply(Json list, bool withTotal) {
  // Counted before the list is moved into the reply, since a moved-from list no longer holds its
  // items.
  const auto total = list.size();
  Json reply{{"status", 200}, {"msg", "ok"}, {"data", std::move(list)}, {"message", "Success"}};
  if (withTotal) reply["total"] = total;
  return reply;
}

// The list under `section` for `key`, empty when there is none.
Json listOf(const Json& sample, const char* section, const std::string& key) {
  // Both steps have a default, so a missing section and a missing key end in the same empty array.
  return sample.value(section, Json::object()).value(key, Json::array());
}

}  // namespace

void addFreeCourseRoutes(RouteContext& context) {
  auto& server = context.server;
  const DataStore& data = context.data;
  const BackendSettings& settings = context.settings;
  // The sample is read anew at each call, and without one an empty object stands in, which makes
  // the lists below empty.
  auto sample = [&data] { return data.read("catalogue/free_courses").value_or(Json::object()); };
  auto param = [](const httplib::Request& req, const char* name) { return req.get_param_value(name); };

  server.Get("/api/get/examslist", [sample, &settings](const httplib::Request& req, httplib::Response& res) {
    replyJson(res, 200, Json{{"message", "Success"}, {"status", 200},
                             {"data", served(sample().value("exams", Json::array()), req, settings)}});
  });
  // Copying everything is cheap here: the handler gets its own copies of the two small helpers,
  // which would otherwise be gone once this function returns.
  server.Get("/api/get/youtubeclassstudyapi", [=](const httplib::Request& req, httplib::Response& res) {
    replyJson(res, 200, listReply(listOf(sample(), "subjects", param(req, "examid")), false));
  });
  server.Get("/api/get/youtubeclasstopicapi", [=](const httplib::Request& req, httplib::Response& res) {
    // Exam 3 and subject 7 look under "3/7"; the class list below adds the topic, as in "3/7/12".
    const std::string key = param(req, "examid") + "/" + param(req, "subjectid");
    replyJson(res, 200, listReply(listOf(sample(), "topics", key), false));
  });
  // The settings are captured by reference because a plain copy capture would copy the whole
  // object they refer to. They must therefore outlive the server's handlers.
  server.Get("/api/get/youtubeclassbyexamsubtopconceptapiv2", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    const std::string key = param(req, "examid") + "/" + param(req, "subjectid") + "/" + param(req, "topicid");
    replyJson(res, 200, listReply(served(listOf(sample(), "recorded", key), req, settings), true));
  });
  // Live classes need type "1"; the live-and-upcoming list holds both kinds.
  server.Get("/api/get/youtubeclassbyexamandtypev2", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    if (param(req, "type") != "1") {
      refuse(res, 400, "type must be 1");
      return;
    }
    replyJson(res, 200, listReply(served(listOf(sample(), "live", param(req, "examid")), req, settings), true));
  });
  server.Get("/api/get/live_upcoming_free_course_classv2", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    replyJson(res, 200, listReply(served(listOf(sample(), "upcoming", param(req, "examid")), req, settings), true));
  });

  // A course's demo items in pages of the sample's page size from `start`.
  server.Get("/api/get/course_class_freecontentv2", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    const Json all = served(listOf(sample(), "demo", param(req, "courseid")), req, settings);
    const std::size_t pageSize = sample().value("page_size", 10);
    std::size_t start = 0;
    try {
      // A missing or empty start means 0. Text such as "abc" makes the conversion throw and is
      // answered with 400.
      start = std::stoul(param(req, "start").empty() ? "0" : param(req, "start"));
    } catch (...) {
      refuse(res, 400, "start must be a number");
      return;
    }
    Json page = Json::array();
    // With 23 items and a page size of 10, start 20 sends items 20 to 22; a start of 23 sends
    // none.
    for (std::size_t i = start; i < std::min(all.size(), start + pageSize); ++i) page.push_back(all[i]);
    Json reply = listReply(std::move(page), true);
    // Replaces the page's own count with that of the full list, 23 instead of 3 in that case, so a
    // client can tell whether more pages follow.
    reply["total"] = all.size();
    replyJson(res, 200, reply);
  });
  server.Get("/api/get/instructors", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    Json reply{{"status", 200},
               {"data", served(listOf(sample(), "instructors", param(req, "course_id")), req, settings)},
               {"message", "Success"}};
    replyJson(res, 200, reply);
  });
  server.Get("/api/get/faqs", [=](const httplib::Request& req, httplib::Response& res) {
    replyJson(res, 200, Json{{"message", "Success"}, {"status", 200}, {"data", listOf(sample(), "faqs", param(req, "course_id"))}});
  });
}

}  // namespace devserver
