/*
 * Registers the routes that list quiz series and the test-pass service's categories, series and
 * subjects, all taken from one catalogue document fetched from the data store on each request. A
 * handler checks its required parameters first and refuses with 400, then picks the entries and
 * wraps them in a success reply; series and subjects also pass through served(), which fills in
 * their addresses. The handlers hold references to the context's data and settings, so both must
 * outlive the server.
 */
#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "devserver/envelope.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kQuizPage = 10;

// Takes each byte as unsigned char because std::tolower is undefined for negative char values.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

Json seriesReply(Json list) {
  // Counted before the list is moved from. It is the number of entries in this reply: with 25 quiz
  // series, start=20 sends and reports 5.
  const auto total = list.size();
  return Json{{"status", 200}, {"message", "Success"}, {"msg", "ok"}, {"total", total}, {"data", std::move(list)}};
}

// True means the 400 reply is already written, so the caller must return at once. An absent and an
// empty parameter count alike.
bool refusedWithoutClient(const httplib::Request& req, httplib::Response& res) {
  if (!req.get_param_value("client_api_url").empty()) return false;
  refuse(res, 400, "client_api_url is required");
  return true;
}

}  // namespace

void addTestSeriesRoutes(RouteContext& context) {
  auto& server = context.server;
  const BackendSettings& settings = context.settings;
  auto catalogue = [&data = context.data] { return data.read("tests/series_catalogue").value_or(Json::object()); };

  // Quiz series in pages of ten from the offset "start".
  server.Get("/api/get/quiz_test_series", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    if (!req.has_param("start")) {
      refuse(res, 400, "start is required");
      return;
    }
    const Json all = catalogue().value("quiz_series", Json::array());
    std::size_t from = 0;
    try {
      // A negative offset becomes 0. Text without a leading number, or a number too large for int,
      // makes stoi throw.
      from = static_cast<std::size_t>(std::max(0, std::stoi(req.get_param_value("start"))));
    } catch (const std::exception&) {
      refuse(res, 400, "start must be a number");
      return;
    }
    Json page = Json::array();
    for (std::size_t i = from; i < all.size() && i < from + kQuizPage; ++i) page.push_back(all[i]);
    replyJson(res, 200, seriesReply(served(page, req, settings)));
  });

  // The test-pass service: its exam categories, the series of an exam or of a search, and the
  // subjects of its series (asked while the app is in test-pass mode).
  server.Get("/testpass/get/get_testseries_exams", [=](const httplib::Request& req, httplib::Response& res) {
    if (refusedWithoutClient(req, res)) return;
    const Json categories = catalogue()["test_pass"].value("categories", Json::array());
    replyJson(res, 200, Json{{"message", "Success"}, {"status", 200}, {"data", categories}, {"total", categories.size()}});
  });
  server.Get("/testpass/get/test_series", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    if (refusedWithoutClient(req, res)) return;
    const Json byExam = catalogue()["test_pass"].value("series", Json::object());
    const std::string exam = req.get_param_value("exam_id");
    const std::string search = lower(req.get_param_value("search"));
    Json found = Json::array();
    for (const auto& [examId, list] : byExam.items()) {
      // An empty exam_id or search filters nothing; when both are given, a series must pass both.
      if (!exam.empty() && examId != exam) continue;
      for (const auto& series : list)
        if (search.empty() || lower(series.value("title", "")).find(search) != std::string::npos) found.push_back(series);
    }
    replyJson(res, 200, seriesReply(served(found, req, settings)));
  });
  server.Get("/testpass/get/testseries_subjects", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    if (!req.has_param("testseries_id")) {
      refuse(res, 400, "testseries_id is required");
      return;
    }
    const Json subjects = catalogue()["test_pass"]["subjects"].value(req.get_param_value("testseries_id"), Json::array());
    replyJson(res, 200, Json{{"status", 200}, {"message", "Success"}, {"data", served(subjects, req, settings)}});
  });
}

}  // namespace devserver
