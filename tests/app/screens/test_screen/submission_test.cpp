/*
 * Checks how an attempt is handed in, by a tap or by time-up. On the normal path a presigned
 * address is fetched, the answer file is uploaded, the end request carries the file's address, and
 * the result dialog opens over the attempt; a practice test skips the requests and ends on the
 * device. The tests make single steps fail through the devserver's faults and compare the screen
 * with the request log, the stored file and the device's own storage. The log keeps growing during
 * a test, so counts after a retry include the earlier tries.
 */
#include <gtest/gtest.h>

#include "app/screens/test_result/view_result_dialog_box.h"
#include "app/models/tests/test_answer_paper.h"
#include "app/screens/test_screen/confirm_submission_dialog_box.h"
#include "app/screens/test_screen/test_end_drawer.h"
#include "app/storage/kept_attempts.h"
#include "devserver/faults.h"
#include "platform/http/http_client.h"
#include "platform/text/number_text.h"
#include "tests/app/screens/test_screen/test_screen_fixture.h"

namespace app {
namespace {

using engine::find::text;
using models::Json;
using testing::TestScreenFixture;
using namespace std::chrono_literals;

constexpr const char* kEnd = "/api/Test_Series/end_test_attemptv4";
// The double slash is part of the path: faults and logged requests are matched under this exact
// text.
constexpr const char* kPresign = "/api//post/generateTencentPresignedUrl";
constexpr const char* kConfirm = "Are you sure you want to submit the Test?";

// The sample test taken on its attempt screen against the devserver, submitted through the
// confirmation and checked by what the devserver received and keeps.
class SubmissionTest : public TestScreenFixture {
 protected:
  // The attempt with "Submit Test" in its stats row.
  void openWithSubmit(models::TestTitleData test) {
    auto configuration = std::make_shared<ConfigurationModel>();
    configuration->testRemoteConfig.SHOW_SUBMIT_IN_BOTTOM = "1";
    openAndWait(std::move(test), configuration);
  }
  // Ends with the submission under way, not done: callers still wait for the result page or for
  // the dialog to close. It asserts inside, so they wrap it in ASSERT_NO_FATAL_FAILURE.
  void confirmSubmission() {
    settle();  // the attempt shown again once a failed submission's time left is kept
    press(text("Submit Test"));
    ASSERT_TRUE(tester->exists(text(kConfirm)));
    press(text("YES"));
  }
  static engine::Finder resultPage() { return engine::find::byType<ViewResultDialogBox>(); }
  bool dialogOpen() { return tester->exists(engine::find::byType<ConfirmSubmissionDialogBox>()); }
  // Cuts the shown HH:MM:SS at fixed places, so 00:09:53 gives 9 * 60 + 53 = 593. With no clock on
  // screen the text is empty and this throws instead of returning a false 0.
  std::int64_t secondsLeft() {
    const auto shown = timeLeft();
    return std::stoll(shown.substr(0, 2)) * 3600 + std::stoll(shown.substr(3, 2)) * 60 + std::stoll(shown.substr(6, 2));
  }
  // The answer file at its public address, as stored.
  Json answerFile(const std::string& address) {
    // A wrong status is only recorded as a failure; parsing still goes on and throws if the body
    // is not JSON.
    platform::HttpRequest read;
    read.url = address;
    auto reply = wait(platform::HttpClient::shared().send(std::move(read)));
    EXPECT_EQ(reply.status, 200) << address;
    return Json::parse(reply.body);
  }
  std::vector<models::TestTitleData> attemptedTests() { return wait(storage::LocalRepo().getAttemptedTests()); }
  // The seconds pumped, one at a time, until the message shows (messages queue behind each
  // other); -1 when it does not within 6.
  int secondsUntilShown(const std::string& message) {
    // Looks once before pumping, so a message already on screen gives 0. Callers need the exact
    // number, because the attempt's own clock runs on during these seconds.
    for (int pumped = 0; pumped <= 6; ++pumped) {
      if (pumped > 0) tester->pump(1s);
      if (tester->exists(text(message))) return pumped;
    }
    return -1;
  }
};

TEST_F(SubmissionTest, TheAnswerFileIsUploadedAndTheAttemptEndsWithItsAddress) {
  const auto test = sampleTest();
  openWithSubmit(test);
  press(text("Save & Next"));
  press(htmlText("13"));
  tester->pump(7s);
  // Read before the submission begins, as this is the moment whose time must reach both the
  // request and the file.
  const auto left = secondsLeft();
  ASSERT_NO_FATAL_FAILURE(confirmSubmission());
  // The button says "Submitting..." until the ending takes the dialog over ("Please wait..."),
  // which the upload's real round trips may reach before this looks on a busy machine.
  EXPECT_FALSE(tester->exists(text("NO")));
  if (tester->exists(text("Submitting...")))
    press(text("Submitting..."));  // a second tap starts nothing: one ending is asked for, below
  else
    EXPECT_TRUE(tester->exists(text("Please wait...")));
  ASSERT_TRUE(pumpUntilShown(resultPage())) << tester->dumpTree();
  EXPECT_EQ(tester->navigator().routes().size(), 2u) << "the result dialog stands over the ended attempt until it leaves both";

  // One end request in the log also proves that the second tap on the button, if it was made,
  // started nothing.
  const auto ends = server.requestsTo(kEnd);
  ASSERT_EQ(ends.size(), 1u);
  const auto& end = ends.front();
  EXPECT_EQ(end.at("id"), testText(test.id));
  EXPECT_EQ(end.at("time_remaining"), std::to_string(left)) << "the seconds left in the current section";
  EXPECT_EQ(server.requestsTo(kPresign).size(), 1u);

  // The file is stored under the app's alias, then the test series, then the test; the host before
  // the folder and the file name after it are left open.
  const std::string folder = "/bucket/files/" + config().alias + "/" + testText(test.testSeriesId) + "/" + testText(test.id) + "/";
  EXPECT_NE(end.at("answer").find(folder), std::string::npos) << end.at("answer");
  EXPECT_TRUE(end.at("answer").ends_with(".json"));
  const Json file = answerFile(end.at("answer"));
  std::vector<std::string> members;
  // The members are compared in their order, not just by name: test_sections_overview and version
  // come last, after title, so the order is not alphabetical.
  for (const auto& [key, value] : file.items()) members.push_back(key);
  const std::vector<std::string> expected{"completed", "current_section_position", "exam_theme", "free_flag", "id",
                                          "marks", "questions", "test_sections", "test_series_id", "time",
                                          "time_remaining", "title", "test_sections_overview", "version"};
  EXPECT_EQ(members, expected);
  EXPECT_EQ(file.at("version"), "2");
  // The file holds the seconds as a number, while the end request above carries them as text.
  EXPECT_EQ(file.at("time_remaining"), left);
  const auto paper = models::TestAnswerPaper::fromJson(file);
  // The score is worked out again from the stored file, so the marks sent and the answers uploaded
  // have to agree.
  EXPECT_EQ(end.at("marks"), platform::doubleToString(TestHelper().calculateScore(paper)));
  ASSERT_EQ(file.at("test_sections_overview").size(), 2u);
  const Json& first = file.at("test_sections_overview").at(0);
  EXPECT_EQ(first.at("sectionName"), "Quantitative Aptitude");
  // The sum is 1 whether 13 is right or wrong, so the check does not depend on the answer key.
  EXPECT_EQ(first.at("correct").get<int>() + first.at("incorrect").get<int>(), 1) << "question 2 was answered";
  EXPECT_GE(first.at("totalTimeConsumed").get<int>(), 7);
  EXPECT_TRUE(attemptedTests().empty()) << "nothing is kept on the device against the own base";
  EXPECT_FALSE(wait(storage::getKeptAttempt(keptTestItem(testText(test.id))))) << "the accepted attempt is no longer kept";
}

TEST_F(SubmissionTest, AtTimeUpTheAttemptIsSubmittedWithoutATapAndNothingLeft) {
  auto test = sampleTest();
  // One minute, so the pump of 60 seconds below reaches the time-up exactly.
  test.time = value("1");
  openAndWait(test);
  tester->pump(60s);
  EXPECT_TRUE(tester->exists(text("Time Out!\nSubmitting your test...")));
  EXPECT_FALSE(tester->exists(text("YES")));
  ASSERT_TRUE(pumpUntilShown(resultPage()));
  const auto ends = server.requestsTo(kEnd);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends.front().at("time_remaining"), "0");
  EXPECT_EQ(answerFile(ends.front().at("answer")).at("time_remaining"), 0);
}

TEST_F(SubmissionTest, AFailedUploadOrEndClosesTheDialogAndTheAttemptGoesOnWithItsTime) {
  // A reply that reports success with status 200 but carries an attempt with an empty id. It must
  // be treated as a failed end, so the status alone does not decide.
  const std::string emptyAttempt =
      R"({"status":200,"msg":"ok","message":"Success","data":{"test_attempt":{"id":"","test_id":"4101","user_id":"101",)"
      R"("is_completed":"true","is_attempted":"true","answer":"","answer_url":"","time_remaining":"0","marks":"0",)"
      R"("started_on":"2024-01-31 10:15:00","updated_on":"2024-01-31 10:15:00"}}})";
  // The first case fails before the end of the attempt is asked for, and the other three at the
  // end request itself: a default fault, a dropped connection and a reply without a real attempt.
  // Since they all run on one attempt, each case also shows that the one before left it usable.
  const struct {
    const char* path;
    devserver::Fault fault;
    const char* message;
    bool ended;  // whether the end of the attempt was asked for
  } cases[] = {
      {kPresign, {}, "Some unexpected error occurred!", false},
      {kEnd, {}, "Some Error Occurred!", true},
      {kEnd, {.kind = devserver::FaultKind::Dropped}, "Some Error Occurred!", true},
      {kEnd, {.kind = devserver::FaultKind::GivenBody, .status = 200, .body = emptyAttempt}, "Some Error Occurred!", true},
  };
  openWithSubmit(sampleTest());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.message);
    server.faults().clearAll();
    server.faults().set(c.path, c.fault);
    // The log still holds the requests of earlier cases, so only the growth from here on counts.
    const auto before = server.requestsTo(kEnd).size();
    tester->pump(6s);  // earlier messages gone
    const auto left = secondsLeft();
    ASSERT_NO_FATAL_FAILURE(confirmSubmission());
    // The failure arrives through real requests, so the wait is for the dialog to close and not
    // for a fixed time.
    ASSERT_TRUE(tester->pumpUntil([&] { return !dialogOpen(); }));
    settle();
    const int pumped = secondsUntilShown(c.message);
    ASSERT_GE(pumped, 0);
    EXPECT_EQ(server.requestsTo(kEnd).size() > before, c.ended);
    EXPECT_FALSE(tester->exists(resultPage()));
    tester->pump(2s);
    // The clock stands still during the submission and loses only the seconds pumped afterwards.
    // In the first case left is 600 - 6 = 594; if the message took 1 second to show, 594 - 1 - 2 =
    // 591 remain.
    EXPECT_EQ(secondsLeft(), left - pumped - 2) << "the count went on from where it stopped";
  }
  server.faults().clearAll();
  ASSERT_NO_FATAL_FAILURE(confirmSubmission());
  EXPECT_TRUE(pumpUntilShown(resultPage())) << "the attempt can be submitted again";
}

TEST_F(SubmissionTest, ATimeUpOverAnOpenConfirmationSubmitsOnceAndTheAttemptGoesWithTheResult) {
  auto test = sampleTest();
  test.time = value("1");
  auto configuration = std::make_shared<ConfigurationModel>();
  configuration->testRemoteConfig.SHOW_SUBMIT_IN_BOTTOM = "1";
  ASSERT_NO_FATAL_FAILURE(openOverAPage(test, configuration));
  // Two seconds before the end of the minute, so the confirmation is still open when the time runs
  // out.
  tester->pump(58s);
  press(text("Submit Test"));
  ASSERT_TRUE(tester->exists(text(kConfirm)));
  tester->pump(2s);
  EXPECT_FALSE(tester->exists(text(kConfirm))) << "the time-up takes the confirmation's place";
  ASSERT_TRUE(pumpUntilShown(resultPage())) << tester->dumpTree();
  const auto routes = tester->navigator().routes();
  ASSERT_EQ(routes.size(), 3u) << "the page, the attempt and its result, nothing stale between";
  const auto& result = dynamic_cast<const ViewResultDialogBox&>(tester->element(resultPage()).view());
  // The result must hold the route of the attempt, the second of the three, and not that of the
  // page beneath or of a dialog already gone.
  EXPECT_EQ(result.attemptRoute, routes[1]) << "the result leaves with the attempt's own page";
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(server.requestsTo(kEnd).size(), 1u);
}

TEST_F(SubmissionTest, AFailedTimeUpSubmissionStaysWithItsErrorAndOneRetrySubmitsOnce) {
  auto test = sampleTest();
  test.time = value("1");
  openAndWait(test);
  press(text("Save & Next"));
  press(htmlText("13"));
  // Set after the answer is given and before the time runs out, so the upload goes through and
  // only the end request fails.
  server.faults().set(kEnd, devserver::Fault{});
  tester->pump(60s);
  ASSERT_TRUE(pumpUntilShown(text("Retry"))) << tester->dumpTree();
  EXPECT_TRUE(tester->exists(text("Some Error Occurred!")));
  ASSERT_EQ(server.requestsTo(kEnd).size(), 1u);
  tester->pump(5s);
  EXPECT_EQ(timeLeft(), "00:00:00") << "never below 0";
  // A tapped submission that fails closes its dialog and lets the attempt go on. Here no time is
  // left, so the dialog stays and Retry is the way forward.
  EXPECT_TRUE(dialogOpen()) << "the attempt cannot go on being answered";

  server.faults().clearAll();
  press(text("Retry"));
  ASSERT_TRUE(pumpUntilShown(resultPage()));
  const auto ends = server.requestsTo(kEnd);
  // The failed request from the time-up is still in the log, so 2 means the retry added one.
  ASSERT_EQ(ends.size(), 2u) << "the retry sent the end once";
  EXPECT_EQ(ends.back().at("time_remaining"), "0");
  // The file sent by the retry is read back: the answer to question 2, at index 1, must have
  // outlived the failure.
  const auto paper = models::TestAnswerPaper::fromJson(answerFile(ends.back().at("answer")));
  EXPECT_EQ(paper.testSections.at(0).questions.at(1).state, 2) << "with the answers it had";
}

TEST_F(SubmissionTest, InTestPassModeTheTestIsKeptOnlyOnceTheBackEndRecordedTheAttempt) {
  const auto test = sampleTest();
  openWithSubmit(test);
  // Switched only once the attempt is open, so the paper is loaded from the usual base and the
  // submission goes to the test-pass one.
  config().baseUrl = server.testPassBaseUrl();
  constexpr const char* kTestPassEnd = "/testpass/Test_Series/end_test_attemptv4";
  server.faults().set(kTestPassEnd, devserver::Fault{});
  ASSERT_NO_FATAL_FAILURE(confirmSubmission());
  ASSERT_TRUE(tester->pumpUntil([&] { return !dialogOpen(); }));
  EXPECT_GE(secondsUntilShown("Some Error Occurred!"), 0);
  EXPECT_TRUE(attemptedTests().empty()) << "a refused attempt is not taken";

  // Cleared before the second try, so the same attempt is now accepted and may be kept.
  server.faults().clearAll();
  ASSERT_NO_FATAL_FAILURE(confirmSubmission());
  ASSERT_TRUE(pumpUntilShown(resultPage()));
  // The refused request and the accepted one; the usual end path below must have received neither.
  EXPECT_EQ(server.requestsTo(kTestPassEnd).size(), 2u);
  EXPECT_TRUE(server.requestsTo(kEnd).empty());
  const auto kept = attemptedTests();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].id, test.id);
  EXPECT_TRUE(kept[0].isTestAttempted);
  EXPECT_TRUE(kept[0].isCompleted);
  // The kept entry carries the subject the screen was opened with, so it can be found under that
  // subject later.
  EXPECT_EQ(testText(kept[0].testSubjectId), "311");
  EXPECT_EQ(testText(kept[0].testSeriesId), testText(test.testSeriesId));
}

TEST_F(SubmissionTest, APracticeTestEndsOnTheDeviceAndSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(openGenerated(3, -1));
  press(htmlText("B"));
  press(withTooltip("Questions"));
  // Without the configuration that puts the button in the stats row, the submission starts from
  // the palette.
  press(descendantOf(engine::find::byType<TestEndDrawer>(), text("Submit Test")));
  press(text("YES"));
  ASSERT_TRUE(pumpUntilShown(resultPage()));
  EXPECT_TRUE(server.requestsTo(kPresign).empty());
  EXPECT_TRUE(server.requestsTo(kEnd).empty());
  // Read from the result page's element, which shows that the dialog can reach the same bloc as
  // the attempt.
  const auto* ended = std::get_if<EndTestAttemptLoaded>(&tester->element(resultPage()).read<EndTestAttemptBloc>().state());
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->testAttempt.answerUrl, "");
  EXPECT_EQ(ended->testAttempt.isAttempted, "true");
  // With nothing uploaded, the answer field holds the paper's JSON itself and the address stays
  // empty.
  const auto paper = models::TestAnswerPaper::fromRawJson(ended->testAttempt.answer);
  EXPECT_TRUE(paper.testSections.at(0).questions.at(0).options.at(1).selected);
  // One wrong answer costs a mark and the two unanswered questions add nothing, so the total is
  // below zero and is not held at 0.
  EXPECT_EQ(ended->testAttempt.marks, "-1.0") << "option 2 of a question answered by 1";
}

}  // namespace
}  // namespace app
