// Opening a result: from a test's card and at the end of an attempt, through the result dialog,
// to the analysis or the classic screens, against the devserver.
#include <gtest/gtest.h>

#include "app/helpers/page_route.h"
#include "app/helpers/test_helper.h"
#include "app/models/auth/sign_in_data.h"
#include "app/screens/test_result/new_test_result.h"
#include "app/screens/test_result/test_result.h"
#include "app/storage/local_repo.h"
#include "app/ui/web/my_web_view.h"
#include "tests/app/screens/test_result/result_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using engine::find::byType;
using engine::find::text;

// Follows a result from its two starting points: openFromCard for a card in the series list, and
// openAfterSubmission for the end of an attempt. The tests set the layout and top scorer switches
// first, then judge the outcome by the open routes and by the requests the server has counted.
class ViewResultTest : public testing::ResultFixture {
 protected:
  // The card's View Result for `test` of series 32.
  void openFromCard(models::TestTitleData test) {
    // The test is captured by value because the callback runs later, when the button is pressed.
    // detach() lets viewResult go on by itself while the tester pumps frames.
    showButton([test](engine::BuildContext& context) { TestHelper::viewResult(context, "32", "-1", test).detach(); });
    go();
  }

  // The sample attempt's answer paper, as the attempt screen holds it once submitted.
  models::TestAnswerPaper submittedPaper() {
    // Fetching the paper is itself a request for the answers file, so tests that count those
    // requests must allow for one from here.
    std::string root = server.apiBaseUrl();
    root = root.substr(0, root.rfind("/api"));
    return wait(network.getTestAnswerUrl(root + "/files/tests/answers/3203.json"));
  }

  // The result dialog over a page standing for the ended attempt.
  void openAfterSubmission(models::TestTitleData test, std::optional<models::TestAnswerPaper> paper) {
    // Two pages are stacked, the series page below and the attempt page above it, so a test can
    // tell from the texts which of them is left once the dialog has closed.
    showResultPage(engine::Scaffold({.body = engine::Text("series page")}));
    // The push's own result is ignored, since nothing here needs what the page returns. The second
    // of pumping lets the transition end before the dialog goes on top.
    tester->navigator().push(pageRoute(engine::Scaffold({.body = engine::Text("attempt page")}))).ignore();
    tester->pump(std::chrono::seconds(1));
    // Values missing from the test's title data are handed over as empty strings, not as missing
    // ones.
    showViewResultAfterSubmission(tester->navigator(), {.testId = models::asText(test.id.json()).value_or(""),
                                                        .answerPaper = std::move(paper),
                                                        .testTitleData = test,
                                                        .subjectId = "-1",
                                                        .testSeriesId = "32",
                                                        .fromSubmission = true,
                                                        .partialMarking = "0",
                                                        .questionsUrl = models::asText(test.testQuestionsUrl.json()).value_or(""),
                                                        .questionsUrl2 = models::asText(test.testQuestionsUrl2.json()).value_or("")});
    tester->pump();
  }
};

// With neither switch stored, the new analysis is the default and top scorers are off. Besides the
// page, the test checks which requests were made and with what fields.
TEST_F(ViewResultTest, WithoutTheLayoutSwitchACardOpensTheAnalysis) {
  storeResultSwitches(std::nullopt, std::nullopt);
  openFromCard(endedTest());
  EXPECT_TRUE(pumpUntilShown(text("Generating Report - Please wait")));
  ASSERT_TRUE(pumpUntilShown(byType<NewTestResult>())) << tester->dumpTree();
  ASSERT_TRUE(pumpUntilShown(text("Rank Predictor")));
  EXPECT_FALSE(tester->exists(byType<ViewResultDialogBox>()));
  // Takes figures and captions from across the page, so a section that failed to build shows up by
  // its own name.
  for (const char* shown : {"5.5 / 10.0", "180 / 420", "75.0 %", "Section wise stats", "Mark Distribution", "Comparison", "Solutions"})
    EXPECT_TRUE(tester->exists(text(shown))) << shown;
  EXPECT_EQ(tester->navigator().routes().size(), 2u) << "pushed over the series page";

  const auto rank = server.requestsTo("/api/get/get_test_rankv2");
  // Stops the test unless there is exactly one request, as rank[0] is read next.
  ASSERT_EQ(rank.size(), 1u);
  EXPECT_EQ(rank[0].at("marks"), "5.5");
  EXPECT_EQ(rank[0].at("test_series_id"), "32");
  EXPECT_EQ(rank[0].at("user_id"), "101");
  EXPECT_EQ(asked("/files/tests/answers/3203.json"), 1u);
  EXPECT_EQ(asked("/files/tests/papers/4101_hi.json"), 2u) << "the translated paper and its solutions";
  EXPECT_EQ(asked("/api/get/get_top_test_scorers"), 0u) << "top scorers are off";
  // back() is the latest request for the address, whatever came before it.
  EXPECT_EQ(server.requestsTo("/api/Test_Series/get_test_analysis_url").back().at("test_id"), "3203");
}

// A layout switch of "0" asks for the classic screens. These take the series page's place, so one
// route is left where the analysis has two. The fifth tab and its request depend on the top scorer
// switch.
TEST_F(ViewResultTest, TheClassicScreensReplaceTheSeriesPageWithFourOrFiveTabs) {
  struct Case {
    std::optional<std::string> topScorers;
    std::size_t tabs;
  };
  for (const Case& c : {Case{"1", 5}, Case{std::nullopt, 4}}) {
    SCOPED_TRACE(c.tabs);
    // The server's count runs on through both rounds, so each round compares with its own starting
    // value: 1 more with the tab, 0 more without.
    const auto before = asked("/api/get/get_top_test_scorers");
    storeResultSwitches("0", c.topScorers);
    openFromCard(endedTest());
    ASSERT_TRUE(pumpUntilShown(byType<TestResult>())) << tester->dumpTree();
    const auto& result = dynamic_cast<const TestResult&>(tester->element(byType<TestResult>()).view());
    std::vector<std::string> captions{"Overview", "Correct", "Incorrect", "Unattempted"};
    if (c.tabs == 5) captions.emplace_back("Top Scorers");
    EXPECT_EQ(result.captions, captions);
    EXPECT_EQ(result.pages.size(), c.tabs);
    EXPECT_EQ(tester->navigator().routes().size(), 1u) << "in place of the series page";
    EXPECT_EQ(asked("/api/get/get_top_test_scorers") - before, c.tabs == 5 ? 1u : 0u);
    EXPECT_TRUE(tester->exists(text("Accuracy : 75.0 %")));
    EXPECT_TRUE(tester->exists(text("Rank : 180 / 420")));
    EXPECT_TRUE(tester->exists(text("Your Score : 5.5 / 10.0")));
    tester.reset();
  }
}

// The bloc is shared, so a second load sends its states to whoever is listening, including the
// result being opened. That result must act on the first loaded state alone, or the page and its
// requests would come twice.
TEST_F(ViewResultTest, TheResultOpensOnceWhenTheSharedBlocLoadsAgainMeanwhile) {
  storeResultSwitches(std::nullopt, std::nullopt);
  const auto test = endedTest();
  // Kept outside the callback, which returns long before loading ends; the subscription has to
  // last through both loads.
  engine::StreamSubscription again;
  bool askedAgain = false;
  // Another screen asks the shared bloc for the record while this result is being assembled.
  showButton([&](engine::BuildContext& context) {
    auto& bloc = context.read<TestResultDataBloc>();
    // The listener is in place before viewResult starts, so it cannot miss the first loaded state.
    again = bloc.stream().listen([&bloc, &askedAgain, test](const TestResultDataState& state) {
      // Without this guard every loaded state would ask for another load, and the loading would go
      // on without end.
      if (askedAgain || !std::holds_alternative<TestResultDataLoaded>(state)) return;
      askedAgain = true;
      bloc.add(GetTestResultDataEvent{kEnded, test});
    });
    TestHelper::viewResult(context, "32", "-1", test).detach();
  });
  go();
  ASSERT_TRUE(pumpUntilShown(byType<NewTestResult>())) << tester->dumpTree();
  ASSERT_TRUE(pumpUntilShown(text("Rank Predictor")));
  // The second request must have been made before the routes are counted. The second of pumping
  // after it gives an unwanted second page time to open.
  ASSERT_TRUE(tester->pumpUntil([&] { return asked("/api/Test_Series/test_attempt_with_urls") == 2; }));
  tester->pump(std::chrono::seconds(1));
  EXPECT_TRUE(askedAgain);
  EXPECT_EQ(tester->navigator().routes().size(), 2u) << "one result over the series page";
  // The attempt record was asked for twice, but what follows from it, the rank and the answers,
  // just once.
  EXPECT_EQ(asked("/api/get/get_test_rankv2"), 1u);
  EXPECT_EQ(asked("/files/tests/answers/3203.json"), 1u);
}

// Two ways to have nothing to show, each with its own message: a result held back by the test, and
// a test without an attempt. No dialog may stay behind in either case.
TEST_F(ViewResultTest, AnUndeclaredResultOrAMissingAttemptOpensNothing) {
  storeResultSwitches(std::nullopt, std::nullopt);
  auto hidden = endedTest();
  hidden.showResult = models::JsonValue(models::Json("0"));
  openFromCard(hidden);
  EXPECT_TRUE(pumpUntilShown(text("Result not yet declared")));
  EXPECT_FALSE(tester->exists(byType<ViewResultDialogBox>()));
  tester.reset();

  // Never taken by this student: the back-end has no attempt.
  auto untaken = endedTest();
  untaken.id = models::JsonValue(models::Json("3201"));
  openFromCard(untaken);
  EXPECT_TRUE(pumpUntilShown(text("No Data Found!")));
  tester->pump();
  EXPECT_FALSE(tester->exists(byType<ViewResultDialogBox>()));
  // Only the page with the button is left, so the closed dialog has taken its route with it.
  EXPECT_EQ(tester->navigator().routes().size(), 1u);
}

// The website's address needs the stored student. Without one, opening falls back to the dialog;
// with one, the website is opened and the attempt is not requested by the app.
TEST_F(ViewResultTest, AWebStyleResultOpensOnTheTestWebsiteOrElseInTheDialog) {
  storeResultSwitches(std::nullopt, std::nullopt);
  auto web = endedTest();
  web.uiType = models::JsonValue(models::Json("webview"));
  // Nobody stored: the website's address cannot be built.
  openFromCard(web);
  EXPECT_TRUE(pumpUntilShown(byType<ViewResultDialogBox>()));
  EXPECT_FALSE(tester->exists(byType<MyWebView>()));
  // The dialog's request is on its way: once it has come, nothing of this dialog is counted below.
  ASSERT_TRUE(tester->pumpUntil([&] { return asked("/api/Test_Series/test_attempt_with_urls") == 1; }));
  tester.reset();

  models::SignInData student;
  student.userid = "101";
  student.token = "session-token";
  // Stored before the card is opened, as the address is built from this record at that moment.
  wait(storage::LocalRepo().setUserData(student));
  // Taken after the first half's request has arrived, so that any increase must come from the
  // website's case.
  const auto before = asked("/api/Test_Series/test_attempt_with_urls");
  openFromCard(web);
  ASSERT_TRUE(pumpUntilShown(byType<MyWebView>()));
  const auto& page = dynamic_cast<const MyWebView&>(tester->element(byType<MyWebView>()).view());
  // Looks for parts of the address, so the order of its parameters does not matter.
  EXPECT_NE(page.url.find("test-results?"), std::string::npos) << page.url;
  EXPECT_NE(page.url.find("testId=3203"), std::string::npos) << page.url;
  EXPECT_TRUE(page.showAppBar);
  EXPECT_EQ(page.horizontalPadding, 0);
  EXPECT_FALSE(tester->exists(byType<ViewResultDialogBox>()));
  EXPECT_EQ(asked("/api/Test_Series/test_attempt_with_urls"), before) << "the website shows the result";
}

// The failure comes in the middle, when the attempt record is there but its answers cannot be
// fetched. The dialog must close by itself, since the student has no result to go on to.
TEST_F(ViewResultTest, AFailureWhileAssemblingClosesTheDialogWithAMessage) {
  storeResultSwitches(std::nullopt, std::nullopt);
  server.faults().set("/files/tests/answers/3203.json", {FaultKind::Envelope, 500, "gone"});
  openFromCard(endedTest());
  EXPECT_TRUE(pumpUntilShown(text("Some Error Occurred!")));
  tester->pump();
  EXPECT_FALSE(tester->exists(byType<ViewResultDialogBox>()));
  EXPECT_FALSE(tester->exists(byType<NewTestResult>()));
  EXPECT_TRUE(tester->exists(text("go"))) << "the student stays on the page below";
}

// From a card a failure returns to the page below the dialog; here that page is the finished
// attempt, so it has to be closed too. Two failures are tried: the question paper, then the
// attempt record.
TEST_F(ViewResultTest, AFailureAfterASubmissionAlsoLeavesTheSubmittedAttempt) {
  storeResultSwitches(std::nullopt, std::nullopt);
  // The question paper is chosen because the answers are already in hand and are not fetched
  // again, so a fault on them would not be met.
  server.faults().set("/files/tests/papers/4101_en.json", {FaultKind::Envelope, 500, "gone"});
  openAfterSubmission(endedTest(), submittedPaper());
  ASSERT_TRUE(pumpUntilShown(text("VIEW RESULT")));
  tester->tap(text("VIEW RESULT"));
  EXPECT_TRUE(pumpUntilShown(text("Some Error Occurred!")));
  tester->pump();
  EXPECT_FALSE(tester->exists(text("attempt page"))) << "nobody is left on a submitted attempt";
  EXPECT_TRUE(tester->exists(text("series page")));
  tester.reset();

  // No attempt record at the back-end: the same.
  server.faults().clearAll();
  server.faults().set("/api/Test_Series/test_attempt_with_urls", {FaultKind::Envelope, 404, "No attempt of this test yet"});
  openAfterSubmission(endedTest(), submittedPaper());
  ASSERT_TRUE(pumpUntilShown(text("VIEW RESULT")));
  tester->tap(text("VIEW RESULT"));
  EXPECT_TRUE(pumpUntilShown(text("No Data Found!")));
  tester->pump();
  EXPECT_FALSE(tester->exists(text("attempt page")));
  EXPECT_TRUE(tester->exists(text("series page")));
}

// The dialog waits for the tap before it asks for anything. The result then takes the attempt's
// place above the series page, which is why two routes are left and not three.
TEST_F(ViewResultTest, AfterASubmissionViewResultLeavesTheAttemptForTheResult) {
  storeResultSwitches(std::nullopt, std::nullopt);
  openAfterSubmission(endedTest(), submittedPaper());
  ASSERT_TRUE(pumpUntilShown(text("Your test has ended. Please click on View Result to proceed.")));
  EXPECT_EQ(asked("/api/Test_Series/test_attempt_with_urls"), 0u) << "nothing is asked before the tap";
  tester->tap(text("VIEW RESULT"));
  ASSERT_TRUE(pumpUntilShown(byType<NewTestResult>()));
  EXPECT_FALSE(tester->exists(text("attempt page")));
  EXPECT_EQ(tester->navigator().routes().size(), 2u) << "the attempt's page has gone";
  EXPECT_EQ(server.requestsTo("/api/get/test_titleV2").back().at("testseriesid"), "32") << "the list behind is reloaded";
  // This one request is the fetch made by submittedPaper(); opening the result adds none.
  EXPECT_EQ(asked("/files/tests/answers/3203.json"), 1u) << "only to make the paper in hand";
}

// A practice test's result is made from what the app already holds. Top scorers are switched on
// here to show that even this switch causes no request.
TEST_F(ViewResultTest, APracticeTestsResultSendsNoRequest) {
  storeResultSwitches(std::nullopt, "1");
  auto practice = endedTest();
  practice.fromTestMaker = true;
  // Fetched before the counts are taken, or its own request would look like one made by the
  // result.
  const auto paper = submittedPaper();
  // Counted from here: finding the test and its paper in hand asked for the list and the answers.
  const std::vector<std::string> paths{"/api/Test_Series/test_attempt_with_urls", "/files/tests/papers/4101_en.json",
                                       "/files/tests/answers/3203.json", "/api/get/get_test_rankv2",
                                       "/api/get/get_top_test_scorers", "/api/get/test_titleV2"};
  std::vector<std::size_t> before;
  for (const auto& path : paths) before.push_back(asked(path));
  openAfterSubmission(practice, paper);
  ASSERT_TRUE(pumpUntilShown(text("VIEW RESULT")));
  tester->tap(text("VIEW RESULT"));
  ASSERT_TRUE(pumpUntilShown(byType<NewTestResult>()));
  tester->pump();
  EXPECT_FALSE(tester->exists(text("Rank"))) << "no rank tiles without rank data";
  // Every address must stand at the count it had before the dialog opened, with the address in the
  // message to name the one that moved.
  for (std::size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(asked(paths[i]), before[i]) << paths[i];
}

// The dialog opens but offers Dismiss in place of a result. One tap has to close both the dialog
// and the submitted attempt beneath it, leaving the series page.
TEST_F(ViewResultTest, AnUndeclaredResultAfterASubmissionIsDismissedWithTheAttempt) {
  storeResultSwitches(std::nullopt, std::nullopt);
  auto hidden = endedTest();
  hidden.showResult = models::JsonValue(models::Json("0"));
  openAfterSubmission(hidden, submittedPaper());
  ASSERT_TRUE(pumpUntilShown(text("Results will be declared soon.")));
  tester->tap(text("Dismiss"));
  tester->pump();
  EXPECT_FALSE(tester->exists(text("attempt page")));
  EXPECT_TRUE(tester->exists(text("series page")));
  EXPECT_FALSE(tester->exists(byType<ViewResultDialogBox>()));
}

}  // namespace
}  // namespace app
