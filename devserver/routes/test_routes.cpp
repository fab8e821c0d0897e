/*
 * Plays the back-end's test series: catalogue, papers, attempts, ranks and saved questions. Fixed
 * content comes from documents in the data store, chiefly the institute sample, asked for on each
 * request. What students do is held in one TestMemory, which the handlers share by pointer and
 * touch only under its mutex. An ended attempt is stored there and found again by student and
 * test; failing that, a sample attempt is offered, whose answer file is put together from the
 * paper on request. Saved questions are the sample's list corrected by what the memory holds.
 */
#include <algorithm>
#include <ctime>
#include <fmt/format.h>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "devserver/envelope.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// What students did during the run: ended attempts, saved and reported questions.
struct TestMemory {
  // Everything is text, as the client sends it and gets it back. An empty `id` marks an entry the
  // map has just made.
  struct Attempt {
    std::string id, answer, timeRemaining, marks, startedOn, updatedOn;
  };
  // Guards every field below; handlers can run on several threads at once.
  std::mutex mutex;
  std::map<std::pair<std::string, std::string>, Attempt> attempts;  // by student and test
  // Holds ids from the sample's list, while `saved` holds the others: the toggle decides by that
  // list which of the two it changes.
  std::map<std::string, std::set<std::string>> unsaved;  // the sample's saved questions a student took off
  std::map<std::string, std::vector<std::string>> saved;  // questions a student saved, in order
  std::vector<Json> reports;
  // Raised before use, so the first attempt gets 88101.
  int nextAttemptId = 88100;
};

Json envelope(Json data) { return Json{{"status", 200}, {"msg", "ok"}, {"data", std::move(data)}, {"message", "Success"}}; }

std::string now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the struct given to it; plain localtime would share one static buffer among
  // the threads.
  localtime_r(&t, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour, local.tm_min, local.tm_sec);
}

// The test of `id` in any subject of series 31 or in another series, or null.
Json findTest(const Json& institute, const std::string& id) {
  // The groups are searched in this order, so an id present in both gives the test under "tests".
  // Tests that come from quizSeriesTests are in neither group and are not found here.
  for (const char* group : {"tests", "series_tests"}) {
    // Needs a name of its own: items() only refers to its object, so looping over the items of a
    // temporary would leave the reference dangling.
    const Json owners = institute.value(group, Json::object());
    for (const auto& [owner, lists] : owners.items())
      for (const auto& test : lists.value("test_titles", Json::array()))
        if (test.value("id", "") == id) return test;
  }
  return nullptr;
}

// The answer file of a sample attempt: the test's sections with the paper's rows (and their
// second-language copies), the sample's choices selected, every question given 40 seconds.
Json sampleAnswerFile(const DataStore& data, const Json& institute, const std::string& testId) {
  const Json test = findTest(institute, testId);
  const Json choices = institute.value("sample_attempts", Json::object()).value(testId, Json::object());
  // Null stands both for an unknown test and for one without sample choices; the answers route
  // turns it into a 404.
  if (test.is_null() || choices.empty()) return nullptr;
  auto paperOf = [&data](const std::string& url) {
    // The document's name lies between the last slash and ".json": an address ending in
    // "/4101_en.json" reads tests/papers/4101_en. The order check keeps the length given to substr
    // from wrapping around. A test without a second paper gets an empty array here, and so empty
    // translations.
    const auto slash = url.rfind('/'), dot = url.rfind(".json");
    if (slash == std::string::npos || dot == std::string::npos || dot < slash) return Json::array();
    return data.read("tests/papers/" + url.substr(slash + 1, dot - slash - 1)).value_or(Json::array());
  };
  const Json rows = paperOf(test.value("test_questions_url", "")), translated = paperOf(test.value("test_questions_url_2", ""));
  // Runs on through all sections, so the second section continues where the first stopped.
  std::int64_t number = 0;
  auto question = [&](const Json& row, std::int64_t n, bool withChoices) {
    // Choices are looked up by question id. A translated row shows the student's choices only when
    // it carries the same id as the row it translates.
    const Json chosen = withChoices ? choices.value(row.value("id", ""), Json::array()) : Json::array();
    Json options = Json::array();
    // The list ends at the first slot with neither text nor picture, so slots must be filled
    // without gaps. A picture alone is enough: four filled slots and six empty ones give options 1
    // to 4.
    for (int i = 1; i <= 10; ++i) {
      const std::string body = row.value("option_" + std::to_string(i), ""), picture = row.value("option_image_" + std::to_string(i), "");
      if (body.empty() && picture.empty()) break;
      // Compares with the option's number from 1, so a choice must be stored as the number 2; the
      // text "2" would not match.
      const bool selected = std::find(chosen.begin(), chosen.end(), Json(i)) != chosen.end();
      options.push_back(Json{{"option", body}, {"option_image", picture}, {"option_number", i}, {"optionval", ""}, {"selected", selected}});
    }
    Json q{{"question_ui_type", row.value("question_ui_type", "1")}};
    for (const char* key : {"answer", "concept", "difficulty_level", "exam", "image_link_1", "image_link_2", "image_link_3",
                            "negative_marks", "positive_marks", "question"})
      q[key] = row.value(key, "");
    q["question_id"] = row.value("id", "");
    q["question_number"] = n;
    q["question_type"] = row.value("question_type", "1");
    q["report_count"] = row.value("report_count", "0");
    // 2 for a question with at least one choice, 1 for one left without.
    q["state"] = chosen.empty() ? 1 : 2;
    q["subject"] = row.value("subject", "");
    q["options"] = options;
    q["time_consumed"] = 40;
    q["topic"] = row.value("topic", "");
    q["question_heading"] = row.value("question_heading", "");
    q["directive"] = row.value("directive", "");
    q["test_series_id"] = test.value("test_series_id", "");
    q["test_id"] = testId;
    for (const char* key : {"solution_text", "solution_heading", "solution_image_1", "solution_image_2", "solution_video"}) q[key] = row.value(key, "");
    return q;
  };
  Json sections = Json::array();
  for (const auto& section : institute.value("sections", Json::object()).value(testId, Json::array())) {
    Json questions = Json::array(), copies = Json::array();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // The section is decided by the first paper's row alone; within a section, questions keep
      // the paper's order.
      if (rows[i].value("section_id", "") != section.value("section_id", "")) continue;
      ++number;
      questions.push_back(question(rows[i], number, true));
      // Rows are paired by position, not by id, so the second paper must list its questions in the
      // same order as the first. Both take the same number, and rows beyond a shorter second paper
      // simply get no copy.
      if (i < translated.size()) copies.push_back(question(translated[i], number, true));
    }
    sections.push_back(Json{{"max_question", section.value("max_question", 0)}, {"section_completed", true},
                            {"section_id", section.value("section_id", "")}, {"section_image_link", section.value("section_image_link", "")},
                            {"section_title", section.value("section_title", "")}, {"cutoff_score", section.value("cutoff_score", "")},
                            {"is_optional", section.value("is_optional", "0")}, {"part_title", section.value("part_title", "")},
                            {"questions", questions}, {"translation", copies}});
  }
  // The 300 left over equals the time that test_attempt_with_urls reports for the same sample
  // attempt, so the two replies agree.
  return Json{{"completed", true}, {"current_section_position", 0}, {"exam_theme", test.value("exam_theme", "1")},
              {"free_flag", test.value("free_flag", "1")}, {"id", testId}, {"marks", test.value("marks", "")},
              {"questions", test.value("questions", "")}, {"test_sections", sections}, {"test_series_id", test.value("test_series_id", "")},
              {"time", test.value("time", "")}, {"time_remaining", 300}, {"title", test.value("title", "")}};
}

}  // namespace

void addTestRoutes(RouteContext& context) {
  auto& server = context.server;
  const DataStore& data = context.data;
  const BackendSettings& settings = context.settings;
  // Each call gives a fresh value to work on, with an empty object for a missing document.
  // Handlers that use operator[] on it and then value() need that key in the sample: value()
  // throws on the null that operator[] makes for an absent key.
  auto institute = [&data] { return data.read("tests/institute").value_or(Json::object()); };
  auto quizTests = [&data](const std::string& seriesId) { return quizSeriesTests(data, seriesId); };
  // The handlers hold this pointer by value, which keeps the memory alive after this function
  // returns. Nothing is written to disk, so a restart forgets it.
  auto memory = std::make_shared<TestMemory>();

  // The catalogue lists; the bought ones are the same for every student of the sample.
  const std::pair<const char*, const char*> lists[] = {{"/api/get/test_series", "all"},
                                                       {"/api/get/purchasedtest_series", "purchased"},
                                                       {"/api/get/test_series_live", "live"},
                                                       {"/api/get/test_series_free", "free"}};
  for (const auto& [path, list] : lists) {
    const bool forStudent = std::string(list) == "purchased";
    server.Get(path, [=, &settings, list = std::string(list)](const httplib::Request& req, httplib::Response& res) {
      // The purchased list asks for "userid", the others for "start". Either has only to be
      // present: the whole list goes out whatever its value.
      if (!hasQuery(req, res, {forStudent ? "userid" : "start"})) return;
      Json reply = envelope(served(institute()["series"].value(list, Json::array()), req, settings));
      // Counted after `served`, so it matches the list that goes out.
      reply["total"] = reply["data"].size();
      replyJson(res, 200, reply);
    });
  }
  // An unknown series answers with an empty map, as the back-end does.
  server.Get("/api/Test_Series/test_series_by_id", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"id"})) return;
    const Json all = institute()["series"];
    // The search does not stop at a match, so a series in both lists is answered with its entry
    // under "live", the one seen last.
    Json found = Json::object();
    for (const char* list : {"all", "live"})
      for (const auto& series : all.value(list, Json::array()))
        if (series.value("id", "") == req.get_param_value("id")) found = series;
    replyJson(res, 200, envelope(served(found, req, settings)));
  });
  server.Get("/api/get/testseries_subjects", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"testseries_id"})) return;
    const Json subjects = institute()["subjects"].value(req.get_param_value("testseries_id"), Json::array());
    replyJson(res, 200, Json{{"status", 200}, {"message", "Success"}, {"data", served(subjects, req, settings)}});
  });

  // The tests of a series by subject: series 31's by its subjects, the others' (a test in each
  // state a card can show) whatever the subject.
  server.Get("/api/get/test_titleV2", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"start", "testseriesid", "userid", "subject_id"})) return;
    const std::string series = req.get_param_value("testseriesid");
    // Three sources, tried in this order: series 31 by subject, a series the sample lists itself,
    // then the quiz tests. Series 31 with an unknown subject stays an empty object and does not
    // fall through to the quizzes.
    Json lists = Json::object();
    if (series == "31")
      lists = institute()["tests"].value(req.get_param_value("subject_id"), Json::object());
    else if (institute()["series_tests"].contains(series))
      lists = institute()["series_tests"][series];
    else
      lists = quizTests(series);
    // Each kind falls back to an empty array, so the client finds all three keys even for a series
    // that has only one kind.
    replyJson(res, 200, Json{{"status", 200},
                             {"test_titles", served(lists.value("test_titles", Json::array()), req, settings)},
                             {"test_pdf", served(lists.value("test_pdf", Json::array()), req, settings)},
                             {"test_subjective", served(lists.value("test_subjective", Json::array()), req, settings)},
                             {"message", "Success"}});
  });
  server.Get("/api/get/test_title_by_id", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"start", "id", "userid"})) return;
    // Only "id" picks the test; "start" and "userid" merely have to be sent.
    const Json test = findTest(institute(), req.get_param_value("id"));
    if (test.is_null()) {
      refuse(res, 404, "No such test");
      return;
    }
    replyJson(res, 200, envelope(served(test, req, settings)));
  });
  server.Get("/api/get/get_test_termsV2", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"testtitleid"})) return;
    const std::string id = req.get_param_value("testtitleid");
    // A test without terms of its own gets a blank record with its id, not a 404.
    const Json terms = institute()["terms"].value(
        id, Json{{"id", "0"}, {"test_id", id}, {"terms", ""}, {"terms_url", ""}});
    replyJson(res, 200, Json{{"status", 200}, {"msg", "ok"}, {"data", served(terms, req, settings)}});
  });
  server.Get(R"(/files/tests/terms/([0-9]+))", [=](const httplib::Request& req, httplib::Response& res) {
    const Json test = findTest(institute(), req.matches[1].str());
    // An unknown number still gets a page, with "this test" in place of the title.
    const std::string title = test.is_null() ? "this test" : test.value("title", "");
    res.set_content("<html><body><h2>Instructions</h2><p>" + title +
                        " has timed sections: each section closes when its time is up.</p><ol>"
                        "<li>Every right answer earns its marks; a wrong one costs its negative marks.</li>"
                        "<li>A question marked for review counts only when answered.</li>"
                        "<li>The paper can be read in English or Hindi.</li></ol></body></html>",
                    "text/html");
  });

  server.Get("/api/Test_Series/test_section", [institute](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"test_title_id"})) return;
    const Json sections = institute().value("sections", Json::object());
    // The sections go out as stored, without passing through `served`; an unknown test gives an
    // empty array.
    replyJson(res, 200, envelope(sections.value(req.get_param_value("test_title_id"), Json::array())));
  });

  // Question papers and their second-language copies: whole files on the document host.
  server.Get(R"(/files/tests/papers/([0-9]+_[a-z]+)\.json)", [&data](const httplib::Request& req, httplib::Response& res) {
    // The route admits only digits, an underscore and lower-case letters, such as "4101_en", so
    // the name holds no slash or dot that could lead out of tests/papers/.
    auto paper = data.read("tests/papers/" + req.matches[1].str());
    if (!paper) {
      res.status = 404;
      return;
    }
    replyJson(res, 200, *paper);
  });
  // A paper's solutions: its rows with the solution keys the back-end adds.
  server.Get(R"(/files/tests/solutions/([0-9]+_[a-z]+)\.json)", [&data](const httplib::Request& req, httplib::Response& res) {
    auto paper = data.read("tests/papers/" + req.matches[1].str());
    if (!paper) {
      res.status = 404;
      return;
    }
    int order = 0;
    for (auto& row : *paper) {
      // The place in the paper as text, counted from 1: the first row gets "1".
      row["sortingparam"] = std::to_string(++order);
      row["deleted"] = "0";
      row["image_check"] = "0";
    }
    replyJson(res, 200, *paper);
  });
  server.Get(R"(/files/tests/answers/([0-9]+)\.json)", [institute, &data](const httplib::Request& req, httplib::Response& res) {
    const Json file = sampleAnswerFile(data, institute(), req.matches[1].str());
    if (file.is_null()) {
      res.status = 404;
      return;
    }
    replyJson(res, 200, file);
  });
  // A student's progress report, the page their sign-in record names.
  server.Get(R"(/files/reports/([0-9]+)\.html)", [](const httplib::Request& req, httplib::Response& res) {
    // The same two results for each student; only the number from the address changes.
    res.set_content("<html><body style=\"font-family:sans-serif\"><h2>Progress Report</h2><p>Student " + req.matches[1].str() +
                        "</p><table border=\"1\" cellpadding=\"6\"><tr><th>Test</th><th>Score</th><th>Rank</th></tr>"
                        "<tr><td>Prelims Mock 0 (Last Season)</td><td>6.0 / 10.0</td><td>90 / 420</td></tr>"
                        "<tr><td>Full Mock 1 (Aptitude and Reasoning)</td><td>4.0 / 10.0</td><td>180 / 420</td></tr></table></body></html>",
                    "text/html");
  });
  server.Get(R"(/files/tests/analysis/([0-9]+)\.json)", [&data](const httplib::Request& req, httplib::Response& res) {
    auto analysis = data.read("tests/analysis/" + req.matches[1].str());
    if (!analysis) {
      res.status = 404;
      return;
    }
    replyJson(res, 200, *analysis);
  });

  // A test in the sample's "no attempts left" list refuses with 404, as the back-end does.
  server.Get("/api/Test_Series/check_test_attempts", [institute](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"test_id", "user_id"})) return;
    // The list is the same for all students: "user_id" must be sent but has no part in the choice.
    // Entries must be text, since a JSON number never equals a string.
    for (const auto& id : institute().value("no_attempts_left", Json::array()))
      if (id == req.get_param_value("test_id")) {
        refuse(res, 404, "No attempts left");
        return;
      }
    replyJson(res, 200, Json{{"status", 200}, {"message", "Attempt allowed"}});
  });

  // Ends an attempt with its answer file's address; the test-pass service ends its tests alike.
  auto endAttempt = [memory](const httplib::Request& req, httplib::Response& res) {
    auto body = jsonBody(req, res, {"id", "answer", "time_remaining", "marks"});
    if (!body) return;
    // The student is taken from the header here, while test_attempt_with_urls looks the attempt up
    // by its "user_id" parameter: the client must send the same id in both for the attempt to be
    // found.
    const std::string student = req.get_header_value("User-ID");
    const std::string test = (*body)["id"];
    TestMemory::Attempt attempt;
    {
      std::lock_guard lock(memory->mutex);
      // operator[] makes an empty entry for a student's first attempt at this test, and the
      // reference stays good while the lock is held.
      auto& kept = memory->attempts[{student, test}];
      // Only a new entry gets an id and a start time. Ending the same test again keeps both and
      // overwrites the answer, the time, the marks and the time of update.
      if (kept.id.empty()) kept = {std::to_string(++memory->nextAttemptId), "", "", "", now(), ""};
      kept.answer = (*body)["answer"];
      kept.timeRemaining = (*body)["time_remaining"];
      kept.marks = (*body)["marks"];
      kept.updatedOn = now();
      // Copied under the lock, so the reply below can be built after its release without another
      // request changing it midway.
      attempt = kept;
    }
    replyJson(res, 200,
              envelope(Json{{"test_attempt",
                             Json{{"id", attempt.id}, {"test_id", test}, {"user_id", student}, {"is_completed", "true"},
                                  {"is_attempted", "true"}, {"answer", attempt.answer}, {"answer_url", attempt.answer},
                                  {"time_remaining", attempt.timeRemaining}, {"marks", attempt.marks},
                                  {"started_on", attempt.startedOn}, {"updated_on", attempt.updatedOn}}}}));
  };
  // Both addresses get a copy of one handler, and the copies share one memory: an attempt ended
  // through either is found by the lookup below.
  server.Post("/api/Test_Series/end_test_attemptv4", endAttempt);
  server.Post("/testpass/Test_Series/end_test_attemptv4", endAttempt);
  // The attempt ended last by this student, with its answer file and the test's papers.
  server.Get("/api/Test_Series/test_attempt_with_urls", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"user_id", "test_id"})) return;
    const std::string test = req.get_param_value("test_id");
    // Stays empty until one of the two sources has an attempt, and is a copy, so it can be used
    // after the lock is gone.
    std::optional<TestMemory::Attempt> attempt;
    {
      std::lock_guard lock(memory->mutex);
      if (auto found = memory->attempts.find({req.get_param_value("user_id"), test}); found != memory->attempts.end())
        attempt = found->second;
    }
    // The sample's ended tests were taken before this run, by every student.
    if (!attempt && institute().value("sample_attempts", Json::object()).contains(test)) {
      // Leads to the answers route above, which builds the file. The address goes through `served`
      // by itself, because the envelope below does not.
      const std::string file = served(Json("http://HOST/files/tests/answers/" + test + ".json"), req, settings).get<std::string>();
      attempt = TestMemory::Attempt{"88000", file, "300", "6", "2024-06-30 10:00:00", "2024-06-30 10:16:40"};
    }
    if (!attempt) {
      refuse(res, 404, "No attempt of this test yet");
      return;
    }
    // Can be null: an attempt is stored under whatever test id the client sent, also one that
    // findTest does not know. The two paper addresses are then "".
    const Json found = served(findTest(institute(), test), req, settings);
    replyJson(res, 200,
              envelope(Json{{"test_attempt",
                             Json{{"id", attempt->id}, {"test_id", test}, {"user_id", req.get_param_value("user_id")},
                                  {"is_completed", "1"}, {"is_attempted", "1"}, {"answer", attempt->answer},
                                  {"answer_url", attempt->answer}, {"time_remaining", attempt->timeRemaining},
                                  {"marks", attempt->marks}, {"started_on", attempt->startedOn},
                                  {"updated_on", attempt->updatedOn}, {"is_revaluated", "0"}, {"deleted", "0"},
                                  {"updated_marks", attempt->marks}}},
                            {"questions", found.is_object() ? found.value("test_questions_url", "") : ""},
                            {"questions2", found.is_object() ? found.value("test_questions_url_2", "") : ""}}));
  });

  // The analysis document's address; "" for a test without one.
  server.Get("/api/Test_Series/get_test_analysis_url", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"test_id"})) return;
    // The fallback is "" and not null, so "data" is text in both cases.
    replyJson(res, 200, envelope(served(institute()["analysis"].value(req.get_param_value("test_id"), ""), req, settings)));
  });
  // The rank a score reaches among the sample's students.
  server.Get("/api/get/get_test_rankv2", [institute](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"test_id", "user_id", "marks", "test_series_id"})) return;
    const Json sample = institute();
    double marks = 0;
    try {
      // Empty text, words and values out of range all throw and get the 400; text after a leading
      // number is ignored.
      marks = std::stod(req.get_param_value("marks"));
    } catch (...) {
      refuse(res, 400, "marks must be a number");
      return;
    }
    // Starts at the last place, which a score below all rows of the table keeps.
    std::int64_t rank = sample.value("students", 1);
    // The last row reached wins, so the table must rise in marks. With rows of 0, 4 and 6 marks, a
    // score of 5 passes the first two and takes the rank of the 4-mark row.
    for (const auto& row : sample.value("rank_table", Json::array()))
      if (marks >= std::stod(row.value("marks", "0"))) rank = row.value("rank", rank);
    const std::int64_t total = sample.value("students", 1);
    // The share of students placed behind: rank 90 of 420 gives 100 * 330 / 420, shown as "78.57".
    // The count of students must not be 0, as it divides here.
    const double percentile = 100.0 * static_cast<double>(total - rank) / static_cast<double>(total);
    replyJson(res, 200, Json{{"status", 200}, {"message", 200},
                             {"data", Json{{"rank", rank}, {"total", total}, {"percentile", fmt::format("{:.2f}", percentile)},
                                           {"highestMarks", "10"}}}});
  });
  server.Get("/api/get/get_top_test_scorers", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    if (!hasQuery(req, res, {"test_id"})) return;
    // One list for all tests: "test_id" is required but does not choose among scorers.
    replyJson(res, 200, envelope(served(institute().value("top_scorers", Json::array()), req, settings)));
  });

  // Saved questions: the sample's own list, less what the student took off, then what they
  // saved during the run (its paper row).
  auto paperRow = [&data](const std::string& questionId) -> Json {
    // Only these two papers are searched, and the first row with the id wins. A question from any
    // other paper gives null.
    for (const char* paper : {"4101_en", "4102_en"})
      for (const auto& row : data.read(std::string("tests/papers/") + paper).value_or(Json::array()))
        if (row.value("id", "") == questionId) return row;
    return nullptr;
  };
  auto sampleSaved = [&data] {
    return data.read("tests/saved_questions").value_or(Json::object()).value("data", Json::array());
  };
  server.Get("/api/Test_Series/getSavedQuestions", [=, &settings](const httplib::Request& req, httplib::Response& res) {
    const std::string student = req.get_header_value("User-ID");
    Json rows = Json::array();
    // Needed even though this is a read, because operator[] below adds an empty entry for a new
    // student. It is held until the handler ends, so other requests that use the memory wait
    // meanwhile.
    std::lock_guard lock(memory->mutex);
    for (const auto& row : sampleSaved())
      if (!memory->unsaved[student].count(row.value("id", ""))) rows.push_back(row);
    // An id whose row is in neither paper stays in the memory but is left out of the reply.
    for (const auto& id : memory->saved[student])
      if (Json row = paperRow(id); !row.is_null()) rows.push_back(row);
    replyJson(res, 200, Json{{"status", 200}, {"message", "Success"}, {"data", served(rows, req, settings)}});
  });
  // Answers per question whether it is saved after the toggle: 1 or 0.
  server.Post("/api/Test_Series/toggleSaveQuestion", [=](const httplib::Request& req, httplib::Response& res) {
    auto body = jsonBody(req, res, {"question_id", "test_series_id", "test_id"});
    if (!body) return;
    const std::string student = req.get_header_value("User-ID");
    const std::string id = (*body)["question_id"];
    // A question on the sample's list starts out saved, so the memory records its removal; any
    // other starts out unsaved, so the memory records its saving.
    bool inSample = false;
    for (const auto& row : sampleSaved()) inSample = inSample || row.value("id", "") == id;
    bool savedNow = false;
    {
      std::lock_guard lock(memory->mutex);
      auto& saved = memory->saved[student];
      auto& unsaved = memory->unsaved[student];
      if (inSample) {
        // The first toggle of a sample question finds nothing in `unsaved`, adds it and answers 0;
        // the second takes it out again and answers 1.
        savedNow = unsaved.count(id) > 0;
        if (savedNow)
          unsaved.erase(id);
        else
          unsaved.insert(id);
      } else {
        // For other questions it runs the other way: the first toggle appends the id and answers
        // 1, the second erases it and answers 0. Appending keeps the order in which the student
        // saved them.
        auto at = std::find(saved.begin(), saved.end(), id);
        savedNow = at == saved.end();
        if (savedNow)
          saved.push_back(id);
        else
          saved.erase(at);
      }
    }
    replyJson(res, 200, Json{{"status", 200}, {"message", savedNow ? "Question saved" : "Question removed"},
                             {"data", Json{{id, savedNow ? 1 : 0}}}});
  });
  server.Post("/api/Test_Series/report_question", [memory](const httplib::Request& req, httplib::Response& res) {
    auto body = jsonBody(req, res, {"user_id", "test_id", "question_id", "issue"});
    if (!body) return;
    std::lock_guard lock(memory->mutex);
    // The whole body is kept, including keys beyond the four that were checked.
    memory->reports.push_back(*body);
    replyJson(res, 200, Json{{"status", 200}, {"message", "Thanks, the question was reported"}});
  });
}

}  // namespace devserver
