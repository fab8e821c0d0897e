#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "devserver/envelope.h"
#include "devserver/routes/routes.h"

// The OMR-sheet tests: their starts, re-attempts and ends, counted per student and test, the
// attempt check against each test's limit, and the answer keys the starts fetch.
namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

struct OmrMemory {
  std::mutex mutex;
  std::map<std::pair<std::string, std::string>, int> ended;  // by student and test id
};

// The OMR test of `id` among every series' PDF tests, or null.
Json findOmrTest(const Json& institute, const std::string& id) {
  for (const char* group : {"tests", "series_tests"}) {
    const Json owners = institute.value(group, Json::object());
    for (const auto& [owner, lists] : owners.items()) {
      const Json tests = lists.value("test_pdf", Json::array());
      for (const auto& test : tests)
        if (test.value("id", "") == id) return test;
    }
  }
  return nullptr;
}

int limitOf(const Json& test) {
  try {
    return std::stoi(test.value("max_test_attempt", "0"));
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

void addOmrRoutes(RouteContext& context) {
  auto& server = context.server;
  auto institute = [&data = context.data] { return data.read("tests/institute").value_or(Json::object()); };
  auto sample = [&data = context.data] { return data.read("tests/omr").value_or(Json::object()); };
  auto memory = std::make_shared<OmrMemory>();

  server.Post("/api/test_omr/start_test", [](const httplib::Request& req, httplib::Response& res) {
    if (!jsonBody(req, res, {"test_id", "user_id", "time_remaining", "answer"})) return;
    replyJson(res, 200, Json{{"status", 200}, {"message", "Test started"}});
  });
  server.Post("/api/test_omr/reattempt_test", [](const httplib::Request& req, httplib::Response& res) {
    if (!jsonBody(req, res, {"test_id", "user_id"})) return;
    replyJson(res, 200, Json{{"status", 200}, {"message", "Test restarted"}});
  });
  server.Post("/api/test_omr/end_test_attemptv4", [memory](const httplib::Request& req, httplib::Response& res) {
    auto body = jsonBody(req, res, {"id", "time_remaining", "answer", "marks"});
    if (!body) return;
    {
      std::lock_guard lock(memory->mutex);
      ++memory->ended[{req.get_header_value("User-ID"), (*body)["id"].get<std::string>()}];
    }
    replyJson(res, 200, Json{{"status", 200}, {"message", "Test submitted"}});
  });
  // A test whose attempts (the sample's used ones and those ended in this run) reach its
  // "max_test_attempt" answers 404, as the back-end does.
  server.Get("/api/test_omr/check_test_attempts", [=](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"test_id", "user_id"})) return;
    const std::string id = req.get_param_value("test_id");
    const Json test = findOmrTest(institute(), id);
    if (test.is_null()) {
      refuse(res, 404, "No such test");
      return;
    }
    int used = sample().value("used_attempts", Json::object()).value(id, 0);
    {
      std::lock_guard lock(memory->mutex);
      used += memory->ended[{req.get_param_value("user_id"), id}];
    }
    const int limit = limitOf(test);
    if (limit > 0 && used >= limit) {
      refuse(res, 404, "No attempts left");
      return;
    }
    replyJson(res, 200, Json{{"status", 200}, {"message", "Attempt allowed"}});
  });
  // An answer key: a bare JSON list of rows, one per question.
  server.Get(R"(/files/tests/omr/([0-9]+)_key\.json)", [=](const httplib::Request& req, httplib::Response& res) {
    const Json keys = sample().value("keys", Json::object());
    const std::string id = req.matches[1].str();
    if (!keys.contains(id)) {
      res.status = 404;
      return;
    }
    replyJson(res, 200, keys[id]);
  });
}

}  // namespace devserver
