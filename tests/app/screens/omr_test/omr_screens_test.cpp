/*
 * Takes OMR tests from the list card through instructions, paper, summary and submission to the
 * result, and checks the screens, the requests to the devserver and the stored sheets against each
 * other. Most tests open the list through the fixture, move its fake clock with seconds(), and
 * wait for storage before they read a sheet. The countdown and the attempt live in two app-wide
 * blocs, so what one screen leaves there can reach the next. Sample 4204 has no instructions and
 * runs 300 seconds over 5 questions; 4203 has instructions and 10 questions.
 */
#include <gtest/gtest.h>

#include "app/helpers/duration_format.h"
#include "app/screens/omr_test/omr_question_paper_screen.h"
#include "app/screens/omr_test/omr_result_screen.h"
#include "app/screens/omr_test/omr_test_terms.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/video_player/general_video_player.h"
#include "tests/app/screens/omr_test/omr_fixture.h"

namespace app {
namespace {

using devserver::Fault;
using devserver::FaultKind;
using engine::find::byType;
using engine::find::text;
using testing::Json;

// Helpers for the steps that several tests share. Those with ASSERT_* inside are called through
// ASSERT_NO_FATAL_FAILURE, because a failed assertion leaves just the helper and the test would
// otherwise go on with the wrong screen.
class OmrScreensTest : public testing::OmrScreensFixture {
 protected:
  // The card's "Attempt" to the paper of a test without instructions.
  void startWithoutTerms(const std::string& id) {
    // The stored list must hold no attempt of this test, or the card would say "Resume Test " or
    // "View Result" and the wait for "Attempt" would fail.
    openList({id});
    ASSERT_TRUE(waitFor(text("Attempt"))) << tester->dumpTree();
    tester->tap(text("Attempt"));
    ASSERT_TRUE(waitFor(bubble(0, "A"))) << tester->dumpTree();
  }
  // Works from the question paper, where the menu button is.
  void openSummary() {
    tester->tap(byKey("omr-summary-menu"));
    ASSERT_TRUE(waitFor(text("Back to Question Paper")));
  }
  // The summary's "Submit Test" and the sheet it opens.
  void openConfirmation() {
    ASSERT_NO_FATAL_FAILURE(openSummary());
    tester->tap(byKey("omr-summary-submit"));
    ASSERT_TRUE(waitFor(text("Are you sure you want to end this test?")));
  }
  bool shows(const std::string& shown) { return tester->exists(text(shown)); }
  // Whether an empty view on screen was handed `message` (neighbouring tabs may be built too).
  bool emptyViewSays(const std::string& message) {
    for (const auto* element : tester->all(byType<NoData>()))
      if (dynamic_cast<const NoData&>(element->view()).message == message) return true;
    return false;
  }
};

TEST_F(OmrScreensTest, ATestWithoutTermsOpensItsPaperStraightAndEachMarkIsStored) {
  ASSERT_NO_FATAL_FAILURE(startWithoutTerms("4204"));
  EXPECT_FALSE(tester->exists(byType<OMRTestTerms>())) << "nothing of the instructions shows";
  EXPECT_FALSE(shows("Attempt Test"));
  // The two routes are the list and the paper.
  EXPECT_EQ(routeCount(), 2u) << "the paper replaced the instructions screen";
  EXPECT_TRUE(tester->exists(bubble(0, "D")));
  EXPECT_FALSE(tester->exists(bubble(0, "E"))) << "four options";
  // The two requests use the same field for different things: test_id is the series, 32, in
  // start_test but the test itself, 4204, in check_test_attempts.
  const auto started = server.requestsTo("/api/test_omr/start_test").back();
  EXPECT_EQ(started.at("test_id"), "32") << "the start names the series";
  EXPECT_EQ(started.at("user_id"), "101");
  EXPECT_EQ(started.at("time_remaining"), "300");
  EXPECT_EQ(started.at("answer"), "");
  EXPECT_EQ(server.requestsTo("/api/test_omr/check_test_attempts").back().at("test_id"), "4204");
  EXPECT_FALSE(shows("Previous"));
  EXPECT_TRUE(shows("Q-1"));

  seconds(3);
  // 300 seconds less 3 are 297, shown as 4 minutes and 57 seconds.
  EXPECT_TRUE(shows("00:04:57"));
  tester->tap(bubble(0, "C"));
  tester->pumpAndSettle();
  settleStore();  // a mark shows once it is stored
  loop.runUntilIdle();
  // Row 0 is question 1. The mark and the 3 seconds spent on it are read from the stored sheet,
  // not from the screen.
  const auto row = storedSheet("4204")->rows().at(0);
  EXPECT_EQ(row.optionSelected, "C");
  EXPECT_EQ(row.state, models::TestOmrAttemptState::attempted);
  EXPECT_EQ(row.timeConsumed, 3) << "the seconds on question 1";
  EXPECT_EQ(storedSheet("4204")->timeRemaining, "297") << "an answer stores the time left too";
  tester->tap(text("Save & Next"));
  ASSERT_TRUE(waitFor(text("Q-2")));
  EXPECT_TRUE(shows("Previous"));
  // From question 2, three more steps reach question 5, the last, where the button is gone.
  for (int i = 0; i < 3; ++i) {
    tester->tap(text("Save & Next"));
    tester->pumpAndSettle();
  }
  EXPECT_TRUE(shows("Q-5"));
  EXPECT_FALSE(shows("Save & Next")) << "the last question";
}

TEST_F(OmrScreensTest, TheInstructionsOpenThePaperOnlyOnceAgreedAndFiveOptionsShowAToE) {
  openList({"4203"});
  ASSERT_TRUE(waitFor(text("Attempt")));
  tester->tap(text("Attempt"));
  ASSERT_TRUE(waitFor(text("Attempt Test")));
  EXPECT_TRUE(shows("10 Questions(s)"));
  EXPECT_TRUE(shows("15 Minutes(s)"));
  EXPECT_TRUE(shows("20 Marks"));
  // This tap comes before the terms are agreed to. It must change nothing on screen and send no
  // start request; the same tap after the tick opens the paper.
  tester->tap(text("Attempt Test"));
  tester->pumpAndSettle();
  EXPECT_TRUE(shows("Attempt Test")) << "not agreed: nothing happens";
  EXPECT_TRUE(server.requestsTo("/api/test_omr/start_test").empty());
  tester->tap(byKey("omr-terms-agree"));
  tester->pumpAndSettle();
  tester->tap(text("Attempt Test"));
  ASSERT_TRUE(waitFor(bubble(0, "E")));
  for (const char* letter : {"A", "B", "C", "D", "E"}) EXPECT_TRUE(tester->exists(bubble(0, letter))) << letter;
  EXPECT_FALSE(tester->exists(bubble(0, "F")));
  EXPECT_FALSE(tester->exists(byType<OMRTestTerms>())) << "the instructions left the back stack";
  // The paper took the place of the instructions, so going back from it leads to the list.
  EXPECT_EQ(routeCount(), 2u);
  EXPECT_TRUE(wait(storage::LocalRepo::getOmrTestSolution("4203"))) << "the key was stored at the start";
}

TEST_F(OmrScreensTest, ViewResultReplacesTheListAndTheUploadedFileSaysCompleted) {
  ASSERT_NO_FATAL_FAILURE(startWithoutTerms("4204"));
  seconds(2);
  tester->tap(bubble(0, "A"));  // right
  tester->pumpAndSettle();
  settleStore();  // a mark shows once it is stored
  tester->tap(text("Save & Next"));
  tester->pumpAndSettle();
  tester->tap(bubble(1, "D"));  // wrong
  tester->pumpAndSettle();
  settleStore();  // a mark shows once it is stored
  ASSERT_NO_FATAL_FAILURE(openSummary());
  EXPECT_TRUE(shows("Not Answered"));
  EXPECT_TRUE(shows("2 Answered"));
  // Right answers earn 1 mark each and wrong ones cost 0, which gives the +1.0 and -0.0 of one
  // right and one wrong answer.
  EXPECT_TRUE(shows("+1.0"));
  EXPECT_TRUE(shows("-0.0"));
  seconds(1);
  // The time left is read from the timer bloc instead of being worked out, and the sheet, the
  // request, the file and the result are all compared with this one number.
  const auto* time = std::get_if<TimeUpdated>(&timerBloc().state());
  ASSERT_TRUE(time);
  const std::int64_t left = time->seconds;
  tester->tap(byKey("omr-summary-submit"));
  ASSERT_TRUE(waitFor(text("Are you sure you want to end this test?")));
  EXPECT_TRUE(shows(UIHelper::formatDuration(left)));
  seconds(2);  // the values of the moment the summary's button was pressed
  tester->tap(byKey("omr-confirm-submit"));
  ASSERT_TRUE(waitFor(text("Your test has been submitted successfully !"))) << tester->dumpTree();
  EXPECT_FALSE(shows("Please wait..."));
  const auto ended = server.requestsTo("/api/test_omr/end_test_attemptv4").back();
  EXPECT_EQ(ended.at("id"), "4204");
  // Two more seconds ran while the sheet was open and must not count: if 297 were left at the
  // press, 297 is sent and not 295.
  EXPECT_EQ(ended.at("time_remaining"), std::to_string(left));
  EXPECT_EQ(ended.at("marks"), "1");
  // The file is fetched through the address given in the end request, so this also shows that the
  // upload landed where the request says. A failed fetch gives null, which is why the type is
  // asserted before keys are read.
  const Json file = uploadedFile("4204");
  ASSERT_TRUE(file.is_object());
  EXPECT_EQ(file["completed"], "1");
  EXPECT_EQ(file["timeRemaining"], std::to_string(left));
  EXPECT_EQ(file["testAttempt"][1]["optionSelected"], "D");
  EXPECT_EQ(storedSheet("4204")->completed, "1");

  tester->tap(text("View Result"));
  ASSERT_TRUE(waitFor(text("Your Score")));
  // After a submission the result is the only route left, whereas a result opened from the card is
  // pushed over the list.
  EXPECT_EQ(routeCount(), 1u) << "the result took the list's place";
  EXPECT_FALSE(tester->exists(byType<OmrQuestionPaperScreen>()));
  EXPECT_FALSE(shows("Your test has been submitted successfully !"));
  EXPECT_FALSE(shows("Are you sure you want to end this test?"));
  EXPECT_TRUE(shows("1.0")) << "1 right at +1, 1 wrong at -0";
  EXPECT_TRUE(shows("Out of 5"));
  // Accuracy counts answered questions alone: 1 right of 2 answered is 50%, although the test has
  // 5 questions.
  EXPECT_TRUE(shows("50.00% Accuracy"));
  // Time taken is the full 300 seconds less what was left.
  EXPECT_TRUE(shows("Time Taken " + UIHelper::formatDuration(300 - left, {.inWords = true})));
  EXPECT_FALSE(shows("View Solution")) << "solutions are off for this test";
}

TEST_F(OmrScreensTest, TimeRunningOutWhileTheConfirmationIsOpenSubmitsOnce) {
  ASSERT_NO_FATAL_FAILURE(startWithoutTerms("4204"));
  seconds(1);
  ASSERT_NO_FATAL_FAILURE(openConfirmation());
  // With the second before it, 301 seconds pass in a test of 300, so the countdown reaches its end
  // while the sheet is still open and nobody confirms.
  seconds(300);
  ASSERT_TRUE(waitFor(text("Your test has been submitted successfully !"))) << tester->dumpTree();
  EXPECT_TRUE(std::holds_alternative<TimeOver>(timerBloc().state()));
  EXPECT_EQ(server.requestsTo("/api/test_omr/end_test_attemptv4").back().at("time_remaining"), "0");
  // The sheet's own confirmation, come too late, finds the attempt already submitted.
  engineBloc().add(SubmitTest{std::make_shared<models::TestOmrModel>(), &navigatorKey.currentState()->context()});
  // The late event is given time to take effect before the requests are counted; counting at once
  // could miss a second one.
  tester->pumpAndSettle();
  loop.runUntilIdle();
  // Still one request: the event carried an empty sheet, which would otherwise have been sent as a
  // second end of the attempt.
  EXPECT_EQ(server.requestsTo("/api/test_omr/end_test_attemptv4").size(), 1u);
  tester->tap(text("View Result"));
  ASSERT_TRUE(waitFor(text("Your Score")));
  EXPECT_EQ(routeCount(), 1u);
  EXPECT_FALSE(shows("Are you sure you want to end this test?"));
}

TEST_F(OmrScreensTest, AFailedUploadOrEndLeavesTheAttemptToResume) {
  constexpr const char* kEnd = "/api/test_omr/end_test_attemptv4";
  // Each row names the request that fails, how it fails and the text the student sees. The first
  // breaks the upload that comes before the end request, the others the end request itself, three
  // of them with status 200.
  const struct {
    const char* path;
    Fault fault;
    const char* message;
  } failures[] = {
      {"/api//post/generateTencentPresignedUrl", Fault{FaultKind::Envelope, 500, "The sheets are resting"}, "Encountered unexpected error. "},
      {kEnd, Fault{FaultKind::Envelope, 500, "The sheets are resting"}, "The sheets are resting"},
      // A 200 is no success unless the back-end says so in its envelope.
      {kEnd, Fault{.kind = FaultKind::NonJsonBody, .status = 200}, "Some Error Occurred!"},
      {kEnd, Fault{.kind = FaultKind::GivenBody, .status = 200, .body = R"({"status":500,"message":"Not recorded"})"}, "Not recorded"},
      {kEnd, Fault{.kind = FaultKind::GivenBody, .status = 200, .body = "{}"}, "Some Error Occurred!"},
  };
  for (const auto& [path, fault, message] : failures) {
    SCOPED_TRACE(std::string(path) + " " + message);
    server.faults().clearAll();
    // The row before left an attempt to resume. Without emptying the list the card would offer
    // "Resume Test " and startWithoutTerms would find no "Attempt".
    wait(storage::LocalRepo::saveTestOMRModelsList({}));
    ASSERT_NO_FATAL_FAILURE(startWithoutTerms("4204"));
    seconds(1);
    tester->tap(bubble(0, "B"));
    tester->pumpAndSettle();
    settleStore();  // a mark shows once it is stored
    // Set once the attempt is under way and its mark stored, so that the failure meets an attempt
    // with something to lose.
    server.faults().set(path, fault);
    ASSERT_NO_FATAL_FAILURE(openConfirmation());
    tester->tap(byKey("omr-confirm-submit"));
    ASSERT_TRUE(waitFor(text("Go Back"))) << tester->dumpTree();
    EXPECT_FALSE(shows("Please wait...")) << "the loader closed";
    EXPECT_FALSE(shows("Are you sure you want to end this test?")) << "the sheet closed";
    EXPECT_TRUE(shows(message));
    const auto stored = storedSheet("4204");
    ASSERT_TRUE(stored);
    // A sheet marked completed would be offered as a result; "0" keeps it open to resume, with its
    // answer B.
    EXPECT_EQ(stored->completed, "0");
    EXPECT_EQ(stored->rows().at(0).optionSelected, "B");
    tester->tap(text("Go Back"));
    ASSERT_TRUE(waitFor(text("Resume Test ")));
    EXPECT_EQ(routeCount(), 1u);
    // Resumed, the paper shows nothing of the failure the last attempt left in the app-wide engine.
    tester->tap(text("Resume Test "));
    // Remembers whether the old failure showed in any frame on the way to the paper; a check at
    // the end alone would miss one that flashed up and went.
    bool stale = false;
    ASSERT_TRUE(tester->pumpUntil([&] {
      tester->pump();
      stale = stale || shows("Go Back");
      return tester->exists(bubble(0, "A"));
    }));
    EXPECT_FALSE(stale);
    const auto* shown = std::get_if<QuestionLoaded>(&engineBloc().state());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->test->rows().at(0).optionSelected, "B") << "the stored answer is back";
    // The old tree goes before the next row empties the storage and the faults.
    tester.reset();
  }
}

TEST_F(OmrScreensTest, AFailedStartStopsTheCountdownStoresNothingAndLetsTheStudentLeave) {
  server.faults().set("/api/test_omr/start_test", Fault{FaultKind::Envelope, 500, "Starts are resting"});
  openList({"4204"});
  ASSERT_TRUE(waitFor(text("Attempt")));
  tester->tap(text("Attempt"));
  ASSERT_TRUE(waitFor(text("Go Back")));
  // Three seconds in which a running countdown would have ticked; the timer must still stand at
  // TimeReset afterwards.
  seconds(3);
  EXPECT_TRUE(std::holds_alternative<TimeReset>(timerBloc().state()));
  // A sheet stored in spite of the failed start would turn the card's "Attempt" into "Resume Test
  // ".
  EXPECT_TRUE(storedSheets().empty());
  EXPECT_FALSE(tester->exists(bubble(0, "A")));
  tester->tap(text("Go Back"));
  ASSERT_TRUE(waitFor(text("Attempt")));
  EXPECT_EQ(routeCount(), 1u);
}

TEST_F(OmrScreensTest, TheAttemptLimitAndUnreadableRecordsOpenNothing) {
  openList({"4205"});
  ASSERT_TRUE(waitFor(text("Attempt")));
  tester->tap(text("Attempt"));
  ASSERT_TRUE(waitFor(text("You've reached the limit for the maximum no. of attempts for this test.")));
  EXPECT_EQ(routeCount(), 1u);

  // A record no sheet can be made from ("questions" a number) opens nothing and stores nothing.
  tester.reset();
  auto unbuildable = sampleTest("4204");
  unbuildable.questions = models::JsonValue(Json(5));
  // The first part of this test already asked about 4205, so the count is taken now and compared
  // later instead of expecting none.
  const auto checks = server.requestsTo("/api/test_omr/check_test_attempts").size();
  openTests({unbuildable});
  ASSERT_TRUE(waitFor(text("Attempt")));
  tester->tap(text("Attempt"));
  // The screen and the loop are both run until quiet, so that a request or a route set off by the
  // tap would have shown itself.
  tester->pumpAndSettle();
  loop.runUntilIdle();
  EXPECT_EQ(routeCount(), 1u);
  EXPECT_EQ(server.requestsTo("/api/test_omr/check_test_attempts").size(), checks) << "not even asked";
  EXPECT_TRUE(storedSheets().empty());

  // A stored list that cannot be read counts every OMR test as never opened.
  wait(storage::LocalRepo::sharedPreferences().set(storage::keys::kOmrTestData, platform::TextList{R"({"id": "4204"})"}));
  openList({"4204"});
  EXPECT_TRUE(waitFor(text("Attempt")));
  // The unreadable record carries this very test's id, yet it doesn't count as an attempt to
  // resume.
  EXPECT_FALSE(shows("Resume Test "));
}

TEST_F(OmrScreensTest, AStoredAttemptResumesWithoutARequestAndACompletedOneOffersItsResult) {
  auto sheet = models::TestOmrModel::fromPdfData(sampleTest("4204"));
  sheet.initialize();
  // Question indexes start at 0: this is question 3, answered B after 9 seconds.
  sheet.attemptQuestion(2, "B", 9);
  sheet.timeRemaining = "125";
  wait(storage::LocalRepo::updateTestOmrModelById(sheet));
  openList({"4204"});
  ASSERT_TRUE(waitFor(text("Resume Test ")));
  tester->tap(text("Resume Test "));
  ASSERT_TRUE(waitFor(bubble(0, "A")));
  // The sheet in storage is enough to resume; neither the start nor the attempt limit is asked for
  // again.
  EXPECT_TRUE(server.requestsTo("/api/test_omr/start_test").empty());
  EXPECT_TRUE(server.requestsTo("/api/test_omr/check_test_attempts").empty());
  seconds(1);
  // The countdown goes on from the stored 125 seconds: one second later 124 are left, or 2 minutes
  // and 4 seconds.
  EXPECT_TRUE(shows("00:02:04"));
  ASSERT_NO_FATAL_FAILURE(openSummary());
  // Index 3 is question 4. The tap is on option B of the summary, so the check below makes sure
  // that it moved to the question without marking B.
  tester->tap(row(3, "B"));  // opens question 4, marks nothing
  ASSERT_TRUE(waitFor(text("Q-4")));
  EXPECT_EQ(storedSheet("4204")->rows().at(3).state, models::TestOmrAttemptState::unattempted);

  tester.reset();
  // The same sheet is stored again under its id, now completed, which changes what the card
  // offers.
  sheet.completeTest();
  wait(storage::LocalRepo::updateTestOmrModelById(sheet));
  openList({"4204"});
  ASSERT_TRUE(waitFor(text("View Result")));
  EXPECT_TRUE(shows("Reattempt"));
}

TEST_F(OmrScreensTest, ASubmittedTestOpensItsResultOverTheListAndAReattemptStartsAFreshSheetUnderTheFirstKey) {
  auto sheet = models::TestOmrModel::fromPdfData(sampleTest("4204"));
  sheet.initialize();
  sheet.attemptQuestion(0, "A", 4);
  sheet.timeRemaining = "200";
  sheet.completeTest();
  wait(storage::LocalRepo::updateTestOmrModelById(sheet));
  models::TestOmrSolutionModel key;
  // The key holds an answer for question 1 alone, the one question answered in the sheet, so 1
  // right of 1 gives the 100% below.
  key.data = std::vector<models::TestOmrSolution>{{.questionNo = 1, .solution = "A"}};
  wait(storage::LocalRepo::setOmrTestSolution(key, "4204"));
  openList({"4204"});
  ASSERT_TRUE(waitFor(text("View Result")));
  tester->tap(text("View Result"));
  ASSERT_TRUE(waitFor(text("Your Score")));
  EXPECT_EQ(routeCount(), 2u) << "pushed over the list";
  EXPECT_TRUE(shows("100.00% Accuracy"));
  EXPECT_TRUE(server.requestsTo("/api/test_omr/check_test_attempts").empty()) << "a result needs no attempt";
  // Back to the list, where the completed test also offers a new attempt.
  navigatorKey.currentState()->pop();
  ASSERT_TRUE(waitFor(text("Reattempt")));

  tester->tap(text("Reattempt"));
  ASSERT_TRUE(waitFor(bubble(0, "A"))) << tester->dumpTree();
  EXPECT_EQ(server.requestsTo("/api/test_omr/check_test_attempts").back().at("test_id"), "4204");
  // The whole map is compared, so the request has to name the series and the student and nothing
  // else.
  EXPECT_EQ(server.requestsTo("/api/test_omr/reattempt_test").back(), (std::map<std::string, std::string>{{"test_id", "32"}, {"user_id", "101"}}));
  EXPECT_TRUE(server.requestsTo("/api/test_omr/start_test").empty());
  EXPECT_TRUE(server.requestsTo("/files/tests/omr/4204_key.json").empty()) << "the key of the first start is used";
  // The stored key equals the one put in above, so the new attempt neither fetched nor changed it.
  EXPECT_EQ(wait(storage::LocalRepo::getOmrTestSolution("4204")), key);
  // One sheet in all: the fresh one replaced the completed one under the same id.
  ASSERT_EQ(storedSheets().size(), 1u);
  const auto fresh = storedSheet("4204");
  EXPECT_EQ(fresh->completed, "0");
  ASSERT_EQ(fresh->rows().size(), 5u);
  EXPECT_EQ(fresh->rows().at(0).state, models::TestOmrAttemptState::unattempted) << "the first attempt's marks are gone";
  EXPECT_EQ(routeCount(), 2u) << "the paper over the list";
}

TEST_F(OmrScreensTest, AResultShowsWithAShortKeyNoAnswersOrNoKeyAtAll) {
  auto sheet = models::TestOmrModel::fromPdfData(sampleTest("4203"));
  sheet.initialize();
  sheet.completeTest();
  // Of the test's 15 minutes, 900 seconds, 300 are left, so 600 were used: the 10 minutes shown
  // below.
  sheet.timeRemaining = "300";
  models::TestOmrSolutionModel key;
  // Two answers for a test of ten questions; the other eight rows have no entry in the key.
  key.data = std::vector<models::TestOmrSolution>{{.questionNo = 1, .solution = "C"}, {.questionNo = 2, .solution = "A"}};
  wait(storage::LocalRepo::setOmrTestSolution(key, "4203"));
  // The result is shown by itself, without a list, from the sheet passed in and the key stored
  // under its id.
  show(std::make_shared<OmrResultScreen>(sheet));
  ASSERT_TRUE(waitFor(text("Your Score")));
  // No question was answered, so there is nothing to divide by; 0.00% has to show all the same.
  EXPECT_TRUE(shows("0.00% Accuracy")) << "neither a correct nor an incorrect answer";
  EXPECT_TRUE(shows("Time Taken 00 Hours : 10 Minutes : 00 Seconds"));
  EXPECT_TRUE(shows("View Solution"));
  EXPECT_TRUE(shows("View Solution 2"));
  EXPECT_TRUE(shows("Solution Video"));
  tester->tap(text("View Solution 2"));
  ASSERT_TRUE(waitFor(byType<MyPDFViewer>()));
  const auto& viewer = dynamic_cast<const MyPDFViewer&>(tester->element(byType<MyPDFViewer>()).view());
  // The second solution's file must be the one opened, with the test's own title, id and save flag
  // handed on.
  EXPECT_EQ(viewer.link, *sheet.solutionPdf2);
  EXPECT_EQ(viewer.title, sheet.title);
  EXPECT_EQ(viewer.id, "4203");
  EXPECT_EQ(viewer.saveFlag, sheet.saveFlag);
  EXPECT_EQ(viewer.bucket.name, "Others");
  navigatorKey.currentState()->pop();
  ASSERT_TRUE(waitFor(text("Solution Video")));
  tester->tap(text("Solution Video"));
  ASSERT_TRUE(waitFor(byType<GeneralVideoPlayer>()));
  EXPECT_EQ(dynamic_cast<const GeneralVideoPlayer&>(tester->element(byType<GeneralVideoPlayer>()).view()).url, *sheet.solutionsVideo);
  navigatorKey.currentState()->pop();
  ASSERT_TRUE(waitFor(text("Unattempted")));
  tester->tap(text("Unattempted"));
  tester->pumpAndSettle();
  // Question 10 lies beyond the two entries of the key and is listed even so.
  EXPECT_TRUE(shows("Q-10")) << "every row, the key's or not";
  tester->tap(text("Correct"));
  tester->pumpAndSettle();
  EXPECT_TRUE(emptyViewSays("No correct answers"));

  tester.reset();
  // No key is stored under this id, so the same sheet now shows an empty view in place of the
  // score.
  sheet.id = "4299";
  show(std::make_shared<OmrResultScreen>(sheet));
  ASSERT_TRUE(waitFor(byType<NoData>()));
  EXPECT_TRUE(emptyViewSays("No solutions found"));
}

}  // namespace
}  // namespace app
