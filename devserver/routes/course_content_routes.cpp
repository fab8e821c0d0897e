/*
 * Serves the contents of a course, such as subjects, topics, classes, tests and quizzes, for two
 * institutes from one document. Each path is registered twice, once under each base, through the
 * local helper serve. A request passes the parameter checks, its course id is mapped to a sample
 * course, the route's answer function picks data from that course and wraps it in an envelope, and
 * served handles the whole envelope before it is sent.
 */
#include <nlohmann/json.hpp>

#include "devserver/envelope.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// The own institute's API and the linked partner institute's, served side by side.
constexpr const char* kOwnBase = "/api/";
// The bases differ from their first segment on, so a partner path cannot match a route registered
// for the own institute.
constexpr const char* kPartnerBase = "/partner/api/";

// The total is passed separately because it is not always the size of data: a paged reply reports
// the full list, and a grouped one the sum of its groups.
Json envelope(Json data, std::size_t total) {
  return Json{{"status", 200}, {"msg", "ok"}, {"data", std::move(data)}, {"message", "Success"}, {"total", total}};
}

// When courseid is present it wins, even if empty; course_id is then not consulted and the request
// is refused for a missing course id.
std::string courseParam(const httplib::Request& req) {
  return req.has_param("courseid") ? req.get_param_value("courseid") : req.get_param_value("course_id");
}

// The sample content of the asked course on this base; an unknown course has none.
Json contentOf(const Json& doc, const httplib::Request& req, bool partner) {
  // The lookup has two steps: the id gives a sample name, and that name gives the course. The
  // partner has its own alias table, so the same id can lead to different samples on the two
  // bases.
  const Json aliases = doc.value(partner ? "linked_aliases" : "aliases", Json::object());
  const std::string sample = aliases.value(courseParam(req), "");
  return doc.value("courses", Json::object()).value(sample, Json::object());
}

// A page of previous classes: "0" is the first, any other start n is the n-th class on.
Json pageOf(const Json& list, const std::string& startText, std::size_t pageSize) {
  long start = 0;
  try {
    // stol throws on empty or non-numeric text and on overflow; start then stays 0 and the first
    // page is returned.
    start = std::stol(startText);
  } catch (const std::exception&) {
  }
  // Start counts from 1 while the list counts from 0. Start 21 begins at index 20, and both 0 and
  // 1 begin at index 0, as does a negative start.
  const std::size_t from = start > 0 ? static_cast<std::size_t>(start - 1) : 0;
  Json page = Json::array();
  for (std::size_t i = from; i < list.size() && page.size() < pageSize; ++i) page.push_back(list[i]);
  return page;
}

}  // namespace

void addCourseContentRoutes(RouteContext& context) {
  const DataStore& data = context.data;
  const BackendSettings& settings = context.settings;
  for (const bool partner : {false, true}) {
    const std::string base = partner ? kPartnerBase : kOwnBase;
    // Each route answers from the course's sample; the partner's back-end insists on the values
    // a linked request carries.
    auto serve = [&data, &settings, partner, &server = context.server, base](const std::string& path, auto answer) {
      // The handler outlives this pass of the loop, so it copies partner and answer; only the data
      // store and settings are held by reference.
      server.Get(base + path, [&data, &settings, partner, answer](const httplib::Request& req, httplib::Response& res) {
        // An absent parameter reads as empty text, so one test covers both missing and blank
        // values.
        if (partner && (req.get_param_value("lc_app_api_url").empty() || req.get_param_value("linked_course_id").empty()))
          return refuse(res, 400, "lc_app_api_url and linked_course_id are required");
        if (courseParam(req).empty()) return refuse(res, 400, "Missing course id");
        const Json doc = data.read("catalogue/course_content").value_or(Json::object());
        // The page size comes from the document, 20 by default, and is handed to every answer,
        // though only the previous classes use it.
        replyJson(res, 200, served(answer(contentOf(doc, req, partner), req, doc.value("page_size", 20)), req, settings));
      });
    };
    auto list = [](const Json& value) { return envelope(value, value.size()); };

    serve("get/allsubjectfrmlivecourseclass", [list](const Json& course, const httplib::Request&, std::size_t) {
      return list(course.value("subjects", Json::array()));
    });
    serve("get/alltopicfrmlivecourseclass", [list](const Json& course, const httplib::Request& req, std::size_t) {
      // Topics are grouped by subject id; an unknown subject gives an empty list.
      return list(course.value("topics", Json::object()).value(req.get_param_value("subjectid"), Json::array()));
    });
    serve("get/allconceptfrmlivecourseclass", [list](const Json& course, const httplib::Request& req, std::size_t) {
      return list(course.value("concepts", Json::object()).value(req.get_param_value("topicid"), Json::array()));
    });
    // By topic, or by "topic/concept" when a concept is asked for.
    serve("get/livecourseclassbycoursesubtopconceptapiv3", [list](const Json& course, const httplib::Request& req, std::size_t) {
      // Topic 7 alone looks up "7", and topic 7 with concept 3 looks up "7/3". A conceptid that is
      // present but empty still adds the slash, giving "7/", a different key.
      std::string key = req.get_param_value("topicid");
      if (req.has_param("conceptid")) key += "/" + req.get_param_value("conceptid");
      return list(course.value("recorded", Json::object()).value(key, Json::array()));
    });
    const auto liveUpcoming = [](const Json& course, const httplib::Request&, std::size_t) {
      // The defaults are applied twice, for a course without live data and for live data with one
      // group missing, so both arrays are present in the reply.
      const Json live = course.value("live", Json{{"upcoming", Json::array()}, {"live", Json::array()}});
      Json data{{"upcoming", live.value("upcoming", Json::array())}, {"live", live.value("live", Json::array())}};
      // The sizes must be summed before data is moved into the envelope, which leaves it without
      // its contents.
      const std::size_t total = data["upcoming"].size() + data["live"].size();
      return envelope(std::move(data), total);
    };
    serve("get/live_upcoming_course_classv2", liveUpcoming);
    serve("get/course_contents_by_live_status", liveUpcoming);
    serve("get/get_previous_live_videos", [](const Json& course, const httplib::Request& req, std::size_t pageSize) {
      const Json all = course.value("previous", Json::array());
      // The total is that of the whole list, so a client can tell that more pages follow.
      return envelope(pageOf(all, req.get_param_value("start"), pageSize), all.size());
    });
    serve("get/upcomingcourse_class_by_courseidv2", [list](const Json& course, const httplib::Request&, std::size_t) {
      return list(course.value("timetable", Json::array()));
    });
    serve("get/test_seriesbycourseid", [list](const Json& course, const httplib::Request&, std::size_t) {
      return list(course.value("test_series", Json::array()));
    });
    serve("get/quiztitlesbycourse", [list](const Json& course, const httplib::Request&, std::size_t) {
      return list(course.value("quizzes", Json::array()));
    });
    serve("get/recorded_upcoming_course_classv2", [](const Json& course, const httplib::Request&, std::size_t) {
      // The total is a fixed 0 here, whatever the two groups hold.
      return envelope(course.value("recorded_upcoming", Json{{"upcoming", Json::array()}, {"recorded", Json::array()}}), 0);
    });
  }
}

}  // namespace devserver
