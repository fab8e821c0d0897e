/*
 * Drives the test-series endpoints of the network helper against the local dev server, from
 * listing series and reading papers to ending an attempt, reading results and saving questions.
 * wait() gives a call's value and failure() the exception of an expected type. A fault set on a
 * path replaces the server's usual reply, and the recorded requests show which address was called
 * and with which headers. Some tests change server state, so their calls depend on order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/api/network_exceptions.h"
#include "app/api/network_helper.h"
#include "app/helpers/test_helper.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/tests/end_test_attempt_response.h"
#include "app/models/tests/test_answer_paper.h"
#include "app/models/tests/test_maker_generate_questions_response.h"
#include "app/models/tests/test_question_solution.h"
#include "app/models/tests/test_result_model.h"
#include "app/models/tests/test_result_rank.h"
#include "app/models/tests/test_result_response.h"
#include "app/models/tests/test_section_response.h"
#include "app/models/tests/test_series_subject.h"
#include "app/models/tests/test_term.h"
#include "app/models/tests/test_title_response_model.h"
#include "tests/app/api/api_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using models::Json;
using models::textForm;

class TestEndpointsTest : public testing::ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    // The request headers are built from this session: the server takes the student from them, and
    // the token is what the Authorization checks look for.
    signIn("tok-asha-101", "101");
  }

  // Papers lie under the server's root and not under the API path; the ending after the test id
  // picks the language, as in 4101_en and 4101_hi.
  std::string paper(const std::string& name) { return server.rootUrl() + "files/tests/papers/" + name + ".json"; }
  // The same server under another host name: an address that is not the API's own.
  std::string outsideRoot() { return "http://localhost:" + std::to_string(server.port()) + "/"; }
  // Gives the headers of the latest request to the path. If there was none, it records a failure
  // and returns an empty map, so back() is never called on an empty list.
  std::map<std::string, std::string> lastHeaders(const std::string& path) {
    auto all = server.requestHeadersTo(path);
    EXPECT_FALSE(all.empty()) << path;
    return all.empty() ? std::map<std::string, std::string>{} : all.back();
  }

  NetworkHelper network;
};

TEST_F(TestEndpointsTest, TheCatalogueAndTheTestsOfASeriesAreRead) {
  EXPECT_EQ(wait(network.getAllTestSeries(Json{{"start", "-1"}})).size(), 5u);
  EXPECT_EQ(textForm(wait(network.getMyTestSeries(Json{{"userid", "101"}})).at(0).id), "31");
  EXPECT_EQ(textForm(wait(network.getLiveTestSeries(Json{{"start", "0"}})).at(0).title), "Live Weekend Mocks");
  EXPECT_EQ(textForm(wait(network.getPreviousYear(Json{{"start", "-1"}})).at(0).id), "33");
  // This read gives an optional, so the arrow relies on series 32 being in the server's data.
  EXPECT_EQ(textForm(wait(network.getTestSeriesById(Json{{"id", "32"}}))->offerPrice), "799");

  const auto subjects = wait(network.getTestSeriesSubjects(Json{{"testseries_id", "31"}}));
  ASSERT_EQ(subjects.size(), 2u);
  EXPECT_EQ(subjects[1].subjectName, "Reasoning");

  const auto tests = wait(network.getTestSeries(Json{{"start", "-1"}, {"testseriesid", "31"}, {"userid", "101"}, {"subject_id", "311"}}));
  ASSERT_EQ(tests.testTitles.size(), 2u);
  // A time is not always a plain number: "10+10" has to come through as text.
  EXPECT_EQ(textForm(tests.testTitles[0].time), "10+10");
  EXPECT_EQ(textForm(tests.testTitles[0].testQuestionsUrl), paper("4101_en")) << "on the address the server listens on";
  EXPECT_EQ(tests.testPdf.at(0).type.json(), "omr");
  EXPECT_EQ(tests.testSubjective.at(0).responseType, models::SubjectiveTestResponseType::qna);

  const auto single = wait(network.getTestTitleById(Json{{"start", "-1"}, {"id", "4102"}, {"userid", "101"}}));
  EXPECT_EQ(textForm(single.shuffleQuestions), "1");
  const auto sections = wait(network.getTestSectionList(Json{{"test_title_id", "4101"}}));
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[1].sectionId, "B1");

  const auto rows = wait(network.getQuestionPaper(paper("4101_en")));
  const auto translated = wait(network.getQuestionPaper(paper("4101_hi")));
  ASSERT_EQ(rows.size(), 5u);
  ASSERT_EQ(translated.size(), 5u);
  EXPECT_EQ(rows[1].questionType, "2");
  // The same row of both papers must have one id and different wording, which is what ties a
  // translation to its question.
  EXPECT_EQ(translated[1].id, rows[1].id);
  EXPECT_NE(translated[1].question, rows[1].question);
}

TEST_F(TestEndpointsTest, SeriesByIdIsNoneForAnEmptyMapAListOrNoData) {
  // An unknown id gives none and no exception. The two bodies below do the same on a 200, one with
  // a list as data and one without data, so a caller sees a single form of "no such series".
  EXPECT_FALSE(wait(network.getTestSeriesById(Json{{"id", "999"}})));
  for (const char* body : {R"({"status": 200, "message": "ok", "data": []})", R"({"status": 200, "message": "ok"})"}) {
    server.faults().set("/api/Test_Series/test_series_by_id", {.kind = FaultKind::GivenBody, .status = 200, .body = body});
    EXPECT_FALSE(wait(network.getTestSeriesById(Json{{"id", "31"}}))) << body;
  }
}

TEST_F(TestEndpointsTest, AnEndedAttemptIsRememberedWithItsAnswerAddress) {
  const std::string answer = server.rootUrl() + "bucket/files/brightfen/answers/4101.json";
  // Ending the attempt stores it on the server, so this call has to come before getTestResult,
  // which finds it by user and test and must return the same id, address and marks.
  const auto ended = wait(network.getEndTestAttemptResponse(
      Json{{"id", "4101"}, {"answer", answer}, {"time_remaining", "312"}, {"marks", "7.5"}}));
  EXPECT_FALSE(ended.id.empty());
  EXPECT_EQ(ended.userId, "101") << "the student the header set names";

  const auto result = wait(network.getTestResult(Json{{"user_id", "101"}, {"test_id", "4101"}}));
  EXPECT_EQ(result.testAttempt.id, ended.id);
  EXPECT_EQ(result.testAttempt.answerUrl, answer);
  EXPECT_EQ(result.testAttempt.marks, "7.5");
  // Neither paper address was in a request; the server adds them to the result for test 4101, one
  // for each language.
  EXPECT_EQ(result.questions, paper("4101_en"));
  EXPECT_EQ(result.questions2, paper("4101_hi"));
}

TEST_F(TestEndpointsTest, AnAnswerFileReadsTheSameServedAsJsonOrAsBytes) {
  models::TestAnswerPaper paper;
  paper.id = "4101";
  paper.title = "Full Mock 1";
  paper.time = "10+10";
  paper.timeRemaining = 312;
  models::TestAnswerSection section;
  section.sectionId = "A1";
  section.sectionTitle = "Quantitative Aptitude";
  // The local variable paper hides the fixture's function of that name, hence this-> in front of
  // the call.
  section.questions = TestHelper().getQuestionDetailsList(wait(network.getQuestionPaper(this->paper("4101_en"))), 1);
  section.translation = TestHelper().getQuestionDetailsList(wait(network.getQuestionPaper(this->paper("4101_hi"))), 1);
  paper.testSections = {section};
  const std::string body = models::encodeJson(paper.toJson());

  // The bucket serves what it keeps as bytes.
  const auto file = dataHome / "answer.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before uploadFile reads it.
  std::ofstream(file) << body;
  const auto target = wait(network.getFileUploadPathfromPresignedUrl(Json{{"filePath", "/brightfen/answers/4101.json"}}));
  // The target and both of its addresses are optional and are dereferenced in the next call, so a
  // missing one has to stop the test here.
  ASSERT_TRUE(target && target->presignedUrl && target->actualUrl);
  const std::string uploaded = wait(network.uploadFile(*target->presignedUrl, file, *target->actualUrl, "application/json"));
  // The comparison covers the whole paper, so encoding, uploading and reading back must lose
  // nothing, including the translated questions.
  EXPECT_EQ(wait(network.getTestAnswerUrl(uploaded)), paper);

  // GivenBody with status 200 is no failure here: it serves the same text from another path, so
  // the result may not depend on how the body was delivered.
  server.faults().set("/files/tests/answers/4101.json", {.kind = FaultKind::GivenBody, .status = 200, .body = body});
  EXPECT_EQ(wait(network.getTestAnswerUrl(server.rootUrl() + "files/tests/answers/4101.json")), paper);
  EXPECT_FALSE(lastHeaders("/files/tests/answers/4101.json").count("Authorization"));
}

TEST_F(TestEndpointsTest, ResultsRanksScorersAndSolutionsAreRead) {
  const auto analysis = wait(network.getTestResultAnalysis(Json{{"test_id", "4101"}}));
  ASSERT_TRUE(analysis);
  EXPECT_EQ(analysis->marksDistData.size(), 5u);
  EXPECT_EQ(analysis->rankPredictor.back().rank, 1);
  EXPECT_EQ(textForm(analysis->compare.topper.accuracy), "100%");

  const auto rank = wait(network.getUserTestRank(Json{{"test_id", "4101"}, {"user_id", "101"}, {"marks", "8.0"}, {"test_series_id", "31"}}));
  EXPECT_EQ(textForm(rank.rank), "23");
  EXPECT_EQ(rank.toJson().size(), 2u) << "rank and total only";

  const auto scorers = wait(network.getTopTestScorers(Json{{"test_id", "4101"}}));
  ASSERT_EQ(scorers.size(), 3u);
  EXPECT_EQ(scorers[2].name, "Ananya Rao");

  const auto solutions = wait(network.getTestSolutions(server.rootUrl() + "files/tests/solutions/4101_en.json"));
  ASSERT_EQ(solutions.size(), 5u);
  EXPECT_EQ(solutions[4].value("sortingparam"), "5");
  // The tags and the entity for the times sign come through unchanged; reading a solution does not
  // decode its HTML.
  EXPECT_EQ(solutions[0].value("solution_text"), "<p>0.2 &times; 60 = 12</p>");
}

TEST_F(TestEndpointsTest, AnEmptyAnalysisAddressSendsNoSecondRequest) {
  EXPECT_FALSE(wait(network.getTestResultAnalysis(Json{{"test_id", "4102"}})));
  // An analysis takes two requests, one for the file's address and one for the file. An address of
  // two blanks counts as empty, so the read ends with none after the first request and the file is
  // never asked for.
  server.faults().set("/api/Test_Series/get_test_analysis_url",
                      {.kind = FaultKind::GivenBody, .status = 200, .body = R"({"status": 200, "message": "ok", "data": "  "})"});
  EXPECT_FALSE(wait(network.getTestResultAnalysis(Json{{"test_id", "4101"}})));
  EXPECT_TRUE(server.requestsTo("/files/tests/analysis/4101.json").empty());

  // A number in place of the address is a malformed reply and not a missing analysis, so 7 raises
  // JsonReadError where blanks gave none.
  server.faults().set("/api/Test_Series/get_test_analysis_url",
                      {.kind = FaultKind::GivenBody, .status = 200, .body = R"({"status": 200, "message": "ok", "data": 7})"});
  EXPECT_TRUE(failure<models::JsonReadError>(network.getTestResultAnalysis(Json{{"test_id", "4101"}})));
}

TEST_F(TestEndpointsTest, WholeAddressReadsCarryNoTokenButTheAnalysisOnTheApisHostDoes) {
  // Both files are on the API's own server, so it is the kind of read, and not the host, that
  // leaves the token out.
  wait(network.getQuestionPaper(paper("4102_en")));
  wait(network.getTestSolutions(server.rootUrl() + "files/tests/solutions/4102_en.json"));
  for (const char* path : {"/files/tests/papers/4102_en.json", "/files/tests/solutions/4102_en.json"}) {
    const auto headers = lastHeaders(path);
    EXPECT_FALSE(headers.count("Authorization")) << path;
    EXPECT_EQ(headers.count("Auth-Key"), 1u) << path << ": the rest of the set goes";
    EXPECT_EQ(headers.count("User-ID"), 1u) << path;
  }

  // The analysis file does get the token on this host, and the header holds it exactly as signIn
  // received it, with no scheme word in front.
  ASSERT_TRUE(wait(network.getTestResultAnalysis(Json{{"test_id", "4101"}})));
  EXPECT_EQ(lastHeaders("/files/tests/analysis/4101.json")["Authorization"], "tok-asha-101");

  // An analysis address on another host gets the set less the token.
  const std::string outside = outsideRoot() + "files/tests/analysis/4101.json";
  // The first request now answers with a localhost address. It leads to the same server, so the
  // headers can still be inspected, but the host name no longer matches the API's.
  server.faults().set("/api/Test_Series/get_test_analysis_url",
                      {.kind = FaultKind::GivenBody, .status = 200,
                       .body = Json{{"status", 200}, {"message", "ok"}, {"data", outside}}.dump()});
  ASSERT_TRUE(wait(network.getTestResultAnalysis(Json{{"test_id", "4101"}})));
  // The path already has a request with the token from the read above, so this check depends on
  // lastHeaders taking the latest one.
  const auto elsewhere = lastHeaders("/files/tests/analysis/4101.json");
  EXPECT_FALSE(elsewhere.count("Authorization"));
  EXPECT_EQ(elsewhere.count("Auth-Key"), 1u);
}

TEST_F(TestEndpointsTest, AttemptsLeftAreFalseOnlyOn404) {
  EXPECT_TRUE(wait(network.checkTestAttempts(Json{{"test_id", "4101"}, {"user_id", "101"}})));
  EXPECT_FALSE(wait(network.checkTestAttempts(Json{{"test_id", "4103"}, {"user_id", "101"}}))) << "no attempts left";

  // A 404 means that no attempts are left, but these statuses must raise, so that an outage or a
  // refusal is not taken for a used-up allowance.
  for (int status : {500, 403}) {
    server.faults().set("/api/Test_Series/check_test_attempts", {FaultKind::Envelope, status, "Attempts are down"});
    EXPECT_TRUE(failure<FetchDataException>(network.checkTestAttempts(Json{{"test_id", "4101"}, {"user_id", "101"}})))
        << status;
  }
  server.faults().set("/api/Test_Series/check_test_attempts", {FaultKind::Envelope, 201, "Queued"});
  auto queued = failure<BadRequestException>(network.checkTestAttempts(Json{{"test_id", "4101"}, {"user_id", "101"}}));
  ASSERT_TRUE(queued);
  // message() is the bare text; toString() would put a space in front of it for this exception.
  EXPECT_EQ(queued->message(), R"({"status":201,"message":"Queued","data":[]})") << "the whole reply body";
}

TEST_F(TestEndpointsTest, OtherStatusesGiveTheirTexts) {
  // What a BadRequestException carries depends on the endpoint. In this test the scorers pass on
  // the whole body, the analysis address gives the reply's message, and the sections give
  // "Created" although the reply says "Made". Code that shows these texts can't assume one form.
  server.faults().set("/api/get/get_top_test_scorers", {FaultKind::Envelope, 202, "Scoring"});
  auto scoring = failure<BadRequestException>(network.getTopTestScorers(Json{{"test_id", "4101"}}));
  ASSERT_TRUE(scoring);
  EXPECT_EQ(scoring->message(), R"({"status":202,"message":"Scoring","data":[]})");

  server.faults().set("/api/Test_Series/get_test_analysis_url", {FaultKind::Envelope, 201, "Analysis pending"});
  auto pending = failure<BadRequestException>(network.getTestResultAnalysis(Json{{"test_id", "4101"}}));
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->message(), "Analysis pending") << "the reply's message";

  server.faults().set("/api/Test_Series/test_section", {FaultKind::Envelope, 201, "Made"});
  auto made = failure<BadRequestException>(network.getTestSectionList(Json{{"test_title_id", "4101"}}));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->message(), "Created") << "the status text";
}

TEST_F(TestEndpointsTest, ToggledQuestionsAreSavedAndTakenOff) {
  const Json body{{"question_id", "90102"}, {"test_series_id", "31"}, {"test_id", "4101"}};
  // Each toggle flips the state kept on the server, so the order matters. The first call saves the
  // question and returns true, which brings the list to three; the same call again takes it off
  // and returns false, which leaves two.
  EXPECT_TRUE(wait(network.toggleQuestion(body, "90102")));
  auto saved = wait(network.getSavedQuestion());
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[2].id, "90102");
  EXPECT_FALSE(wait(network.toggleQuestion(body, "90102")));
  EXPECT_EQ(wait(network.getSavedQuestion()).size(), 2u);

  // The exception from a failed toggle has no response attached, so a handler must not count on
  // reading the status or body from it.
  server.faults().set("/api/Test_Series/toggleSaveQuestion", {FaultKind::Envelope, 500, "Bookmarks are down"});
  auto down = failure<FetchDataException>(network.toggleQuestion(body, "90102"));
  ASSERT_TRUE(down);
  EXPECT_FALSE(down->response()) << "without the reply";
}

TEST_F(TestEndpointsTest, ToggleReadsTheQuestionsEntryAsAWholeNumber) {
  // The entry is looked up under the question id passed as the second argument. 1 and "1" mean
  // saved, 0 and "0" not saved. A missing entry, null, a list, a word or a fraction such as 1.5
  // also reads as not saved and raises nothing.
  const struct {
    const char* data;
    bool saved;
  } cases[] = {
      {R"({"q7": 1})", true},     {R"({"q7": "1"})", true},   {R"({"q7": 0})", false},
      {R"({"q7": "0"})", false},  {R"({"q8": 1})", false},    {R"(null)", false},
      {R"({"q7": "one"})", false}, {R"({"q7": 1.5})", false}, {R"([1])", false},
  };
  for (const auto& c : cases) {
    // The body is joined as text so that each case's data goes in as raw JSON, whether a map, null
    // or a list.
    server.faults().set("/api/Test_Series/toggleSaveQuestion",
                        {.kind = FaultKind::GivenBody, .status = 200,
                         .body = std::string(R"({"status": 200, "message": "ok", "data": )") + c.data + "}"});
    EXPECT_EQ(wait(network.toggleQuestion(Json{{"question_id", "q7"}, {"test_series_id", "1"}, {"test_id", "2"}}, "q7")),
              c.saved)
        << c.data;
  }
}

TEST_F(TestEndpointsTest, ReportsAreTrueOn200AndFalseOnAnotherHandedBackStatus) {
  const Json report{{"user_id", "101"}, {"test_id", "4101"}, {"question_id", "90103"}, {"issue", "Wrong answer"}};
  EXPECT_TRUE(wait(network.reportQuestion(report)));
  // A 201 is handed back and read as false, while the 500 below raises, so a caller has to deal
  // with both a false result and an exception.
  server.faults().set("/api/Test_Series/report_question", {FaultKind::Envelope, 201, "Noted"});
  EXPECT_FALSE(wait(network.reportQuestion(report)));
  server.faults().set("/api/Test_Series/report_question", {FaultKind::Envelope, 500, "Reports are down"});
  EXPECT_TRUE(failure<FetchDataException>(network.reportQuestion(report)));
}

TEST_F(TestEndpointsTest, TermsGoToTheEditionsOwnBaseAfterASwitch) {
  // This switches the current base to another path on the same server, while baseUrlAlias keeps
  // the edition's own. The request counts tell the two apart: one request under /api and none
  // under /testpass.
  config().baseUrl = server.testPassBaseUrl();
  const auto terms = wait(network.getTestTerms(Json{{"testtitleid", "4101"}}));
  EXPECT_EQ(terms.data.termsUrl, server.rootUrl() + "files/tests/terms/4101");
  EXPECT_EQ(server.requestsTo("/api/get/get_test_termsV2").size(), 1u);
  EXPECT_TRUE(server.requestsTo("/testpass/get/get_test_termsV2").empty());

  // The current base goes back to the edition's own, so the second read runs without a switch in
  // effect.
  config().baseUrl = config().baseUrlAlias;
  EXPECT_EQ(wait(network.getTestTerms(Json{{"testtitleid", "4102"}})).data.termsUrl, "") << "a test without a page";
}

TEST_F(TestEndpointsTest, APracticeTestIsGeneratedFromTheReply) {
  // The reply is fixed here, so the checks below concern how it is read and not what the server
  // would generate from the request.
  server.faults().set("/api/Test_maker/generate_questions",
                      {.kind = FaultKind::GivenBody, .status = 200,
                       .body = R"({"status": 200, "msg": "ok", "data": {"questions": [], "sections": []}, "message": "Generated"})"});
  const Json body{{"test_series_id", "31"},
                  {"test_sections", Json::array({Json{{"section_id", "A1"}, {"number_of_questions", "2"}}})},
                  {"total_time", "10"}};
  const auto generated = wait(network.generateTestMakerQuestions(body));
  EXPECT_EQ(generated.status, 200);
  // data stays a raw JSON value, so the key is looked up in it directly; an empty sections list
  // still counts as present.
  EXPECT_TRUE(generated.data.json().contains("sections"));
  server.faults().set("/api/Test_maker/generate_questions", {FaultKind::Envelope, 500, "Generator is down"});
  EXPECT_TRUE(failure<FetchDataException>(network.generateTestMakerQuestions(body)));
}

}  // namespace
}  // namespace app
