/*
 * Serves the sample's quizzes and subjective tests, and remembers the subjective answers students
 * submit while the server runs. Tests are read from the sample data on each request, and their
 * named window is replaced by real dates before they are sent. A submission is turned into an
 * attempt record and stored under student and test; the attempt route looks there first and falls
 * back on the sample's evaluated attempt. Submissions live in memory shared by the handlers behind
 * one mutex, so they are gone after a restart.
 */
#include <ctime>
#include <fmt/format.h>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "devserver/envelope.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::time_t kHour = 3600, kDay = 24 * kHour;

// Gives server-local time as zero-padded text, such as 2024-03-05 09:07:00. tm counts years from
// 1900 and months from 0, hence the additions; localtime_r fills the caller's own struct, so
// handlers on different threads don't share a buffer.
std::string localText(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour, local.tm_min, local.tm_sec);
}

// The sample names a window ("live", "upcoming", "ended", "open"); the dates are set around now
// so the sample stays live whenever it runs.
std::pair<std::string, std::string> windowAroundNow(const std::string& window) {
  // The clock is read once so that both ends are measured from the same moment.
  const std::time_t now = std::time(nullptr);
  if (window == "upcoming") return {localText(now + kDay), localText(now + 8 * kDay)};
  if (window == "ended") return {localText(now - 10 * kDay), localText(now - kDay)};
  if (window == "live") return {localText(now - kHour), localText(now + 12 * kHour)};
  // "open" and any unknown name end up here: begun a day ago, with seven days left.
  return {localText(now - kDay), localText(now + 7 * kDay)};
}

// Rebuilds the quiz key by key, because ordered JSON keeps insertion order and the dates belong
// right after "marks". A quiz without "marks" therefore gets no dates, and one without a window
// counts as live.
Json quizAsServed(Json quiz) {
  const auto [start, end] = windowAroundNow(quiz.value("window", "live"));
  quiz.erase("window");
  Json shown = Json::object();
  for (auto& [key, value] : quiz.items()) {
    shown[key] = value;
    if (key == "marks") {
      shown["datetime"] = start;
      shown["datetimestart"] = start;
      shown["datetimeend"] = end;
    }
  }
  return shown;
}

// Unlike a quiz, the test simply gets its dates set on the copy, and without a window it counts as
// open. An empty object is accepted and comes back with just the two dates.
Json subjectiveAsServed(Json test) {
  const auto [start, end] = windowAroundNow(test.value("window", "open"));
  test.erase("window");
  test["date_time"] = start;
  test["enddatetime"] = end;
  return test;
}

// What students submitted during the run, by student and test.
struct SubmissionMemory {
  // Guards both the attempts and nextId; take it before touching either.
  std::mutex mutex;
  std::map<std::pair<std::string, std::string>, Json> attempts;
  // The number the next submission gets, so the first of a run is 6200.
  int nextId = 6200;
};

Json submittedAttempt(int id, const std::string& user, const Json& test, const Json& body) {
  // Stays null when the body has no "qna_responses", and then the attempt has no "QNA" key at all;
  // an empty list gives an empty "QNA" instead.
  Json qna = nullptr;
  if (body.contains("qna_responses")) {
    qna = Json::array();
    for (const auto& answer : body["qna_responses"]) {
      // The client sends only question ids, so the text is looked up in the test. It stays empty
      // when no question has that id.
      std::string question;
      for (const auto& asked : test.value("QNA", Json::array()))
        if (asked.value("id", "") == answer.value("question_id", "")) question = asked.value("question_text", "");
      // The row id joins the two ids as text: attempt 6200 and question "3" give "62003".
      qna.push_back(Json{{"id", std::to_string(id) + answer.value("question_id", "")},
                         {"subjective_test_id", test.value("id", "")},
                         {"subjective_result_id", std::to_string(id)},
                         {"question_id", answer.value("question_id", "")},
                         {"user_id", user},
                         {"answer", answer.value("answer", "")},
                         {"remarks", ""},
                         {"question", question}});
    }
  }
  // Numbers are sent as text, and marks and result time stay empty because a new submission has no
  // result yet.
  Json attempt{{"id", std::to_string(id)},
               {"user_id", user},
               {"test_id", test.value("id", "")},
               {"response_pdf_link", body.value("response_pdf_link", "")},
               {"marks_obtained", ""},
               {"result_status", "0"},
               {"remark", ""},
               {"response_text", body.value("response_text", "")},
               {"remarks", body.value("remarks", "")},
               {"attempt_datetime", localText(std::time(nullptr))},
               {"result_datetime", ""}};
  if (!qna.is_null()) attempt["QNA"] = qna;
  return attempt;
}

}  // namespace

Json quizSeriesTests(const DataStore& data, const std::string& seriesId) {
  const Json sample = data.read("tests/quizzes").value_or(Json::object());
  const Json lists = sample.value("series_tests", Json::object()).value(seriesId, Json::object());
  Json subjective = Json::array();
  // A series lists its subjective tests by id, and each is expanded here, while the other two
  // lists pass through unchanged. The sample must have "subjective_tests" whenever a series names
  // such an id, since indexing a const object needs an existing key. An unknown series gives three
  // empty lists.
  for (const auto& id : lists.value("test_subjective", Json::array()))
    subjective.push_back(subjectiveAsServed(sample["subjective_tests"].value(id.get<std::string>(), Json::object())));
  return Json{{"test_titles", lists.value("test_titles", Json::array())},
              {"test_pdf", lists.value("test_pdf", Json::array())},
              {"test_subjective", subjective}};
}

void addQuizRoutes(RouteContext& context) {
  auto& server = context.server;
  const BackendSettings& settings = context.settings;
  auto sample = [&data = context.data] { return data.read("tests/quizzes").value_or(Json::object()); };
  // Each handler copies this pointer, so the memory lives as long as the handlers do. The settings
  // are held by reference and must outlive the server.
  auto memory = std::make_shared<SubmissionMemory>();

  // The quizzes of an exam ("" for all), newest windows as the sample orders them.
  server.Get("/api/get/quiztitles", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"start", "userid", "uniqueexam"})) return;
    const std::string exam = req.get_param_value("uniqueexam");
    Json list = Json::array();
    // The current-affairs quizzes are their own list, outside the daily quizzes' "all".
    const char* listName = exam == "current affairs" ? "current_affairs_quizzes" : "quizzes";
    // The exam filter applies to both lists, so a current-affairs quiz must also carry "current
    // affairs" as its exam to be listed.
    for (const auto& quiz : sample().value(listName, Json::array()))
      if (exam.empty() || quiz.value("exam", "") == exam) list.push_back(quizAsServed(quiz));
    replyJson(res, 200, Json{{"status", 200}, {"msg", "ok"}, {"data", served(list, req, settings)}, {"message", "Success"}});
  });
  server.Get("/api/get/quizquestion", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"start", "quizid"})) return;
    // An unknown quiz is not an error: it gives an empty list and a total of 0. The total is
    // counted on the whole list, before served() is applied.
    const Json questions = sample().value("questions", Json::object()).value(req.get_param_value("quizid"), Json::array());
    replyJson(res, 200, Json{{"status", 200}, {"message", "Success"}, {"data", served(questions, req, settings)},
                             {"total", questions.size()}});
  });
  // A rank that follows the answers given: more answers, a better place among 25.
  server.Get("/api/get/get_quiz_rank", [=](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"user_id", "quiz_id", "marks", "max_marks"})) return;
    int marks = 0;
    try {
      // stoi reads a leading whole number, so "3.5" counts as 3; text without one throws and is
      // refused with 400.
      marks = std::stoi(req.get_param_value("marks"));
    } catch (const std::exception&) {
      refuse(res, 400, "marks must be a number");
      return;
    }
    // Each mark gains two places and the rank stops at first: 0 marks give 12, 3 give 6, and 6
    // would give 0 but is raised to 1.
    const int rank = std::max(1, 12 - 2 * marks);
    replyJson(res, 200, Json{{"status", 200}, {"message", 1}, {"data", {{"rank", rank}, {"total", 25}, {"full_scorers", 2}}}});
  });

  server.Get("/api/get/test_subjective_by_id", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"id"})) return;
    const Json tests = sample().value("subjective_tests", Json::object());
    // The test object is const, so the id must be known to exist before it is indexed below.
    if (!tests.contains(req.get_param_value("id"))) {
      refuse(res, 404, "No such test");
      return;
    }
    replyJson(res, 200, Json{{"status", 200}, {"message", "Success"},
                             {"data", served(subjectiveAsServed(tests[req.get_param_value("id")]), req, settings)}});
  });
  // The student's attempt: what was submitted this run, else the sample's evaluated one; a
  // student without one gets an answer without "result".
  server.Get("/api/get/getsubjectivetestattempt", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"userid", "test_id"})) return;
    if (req.get_header_value("language") != "en") {
      refuse(res, 400, "language is required");
      return;
    }
    const std::string user = req.get_param_value("userid"), test = req.get_param_value("test_id");
    Json attempt;
    {
      // The attempt is copied out under the lock, so the rest of the handler works on its own copy
      // and a submission arriving meanwhile can't change it.
      std::lock_guard lock(memory->mutex);
      if (auto found = memory->attempts.find({user, test}); found != memory->attempts.end()) attempt = found->second;
    }
    if (attempt.is_null()) {
      attempt = sample().value("evaluated", Json::object()).value(test, Json());
      // Evaluated attempts are stored by test only, so the asking student's id is written in to
      // make the answer theirs.
      if (!attempt.is_null()) attempt["user_id"] = user;
    }
    if (attempt.is_null()) {
      replyJson(res, 200, Json{{"status", 200}, {"message", "No attempt found"}});
      return;
    }
    replyJson(res, 200, Json{{"status", 200}, {"message", "Success"}, {"result", served(attempt, req, settings)}});
  });
  server.Post("/api/post/postsubjectivetest", [=](const httplib::Request& req, httplib::Response& res) {
    auto body = jsonBody(req, res, {"test_id", "userid", "response_text"});
    if (!body) return;
    const Json sampleData = sample();
    const std::string testId = (*body)["test_id"];
    const Json test = sampleData.value("subjective_tests", Json::object()).value(testId, Json());
    if (test.is_null()) {
      refuse(res, 404, "No such test");
      return;
    }
    // A closed test is answered with status 200 and empty data, and nothing is stored; the client
    // has to tell it from a success by those, not by the status.
    for (const auto& closed : sampleData.value("closed_for_submissions", Json::array()))
      if (closed == testId) {
        replyJson(res, 200, Json{{"status", 200}, {"message", "This test no longer takes answers"}, {"data", ""}});
        return;
      }
    const std::string user = (*body)["userid"];
    // Held to the end of the handler, so taking the id and storing the attempt are one step and no
    // two submissions share an id.
    std::lock_guard lock(memory->mutex);
    const int id = memory->nextId++;
    // A second submission for the same test replaces the first: after ids 6200 and 6201, only 6201
    // can be fetched.
    memory->attempts[{user, testId}] = submittedAttempt(id, user, test, *body);
    replyJson(res, 200, Json{{"status", 200}, {"message", "Submitted Successfully"}, {"data", std::to_string(id)}});
  });
}

}  // namespace devserver
