/*
 * Checks the rules for locking, opening and counting down a subjective test on plain values, then
 * walks through its screens against the devserver: typed answers, uploaded sheets,
 * question-by-question tests, results and the series list. The id that is opened selects the
 * sample test, and a given reply replaces the sample data where a case needs another state.
 * Submissions are judged twice, by what the screen shows and by the fields or the number of
 * requests in the server's log. The upload tests also share the installed document picker, which
 * they put in place before opening the test and remove at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/helpers/test_helper.h"
#include "app/screens/subjective_test/qna_subjective_test.h"
#include "app/screens/subjective_test/subjective_test_view.h"
#include "app/screens/subjective_test/test_subjective.h"
#include "platform/pickers/fake_document_picker.h"
#include "platform/text/date_parse.h"
#include "tests/app/screens/quiz/quiz_screens_fixture.h"

namespace app::testing {
namespace {

using engine::find::byType;
using engine::find::text;
using engine::find::textContaining;

// Parses the series from JSON, as fields of a reply would be, so prices and flags are given as
// text. The offer price and the bought flag are the two values that the lock depends on.
models::TestSeriesData seriesOf(const char* offerPrice, const char* isPaid) {
  return models::TestSeriesData::fromJson(models::Json{{"id", "701"}, {"title", "Quiz Series 1"}, {"price", "499"},
                                                       {"offer_price", offerPrice}, {"is_paid", isPaid}, {"logo", ""}});
}

// Everything but the free flag and the window is fixed, so a difference between two results comes
// from those three values.
models::TestPDFData testOf(const char* freeFlag, const char* start, const char* end) {
  return models::TestPDFData::fromJson(models::Json{{"id", "4405"}, {"title", "Next Week's Assignment"}, {"free_flag", freeFlag},
                                                    {"time", "60"}, {"questions", "3"}, {"marks", "30"}, {"date_time", start},
                                                    {"enddatetime", end}, {"response_type", "Text"}});
}

// The first case is locked: not free, on offer at 199 and not bought. Each of the others changes
// one of the three values, and that alone unlocks the test.
TEST(SubjectiveCardTest, OnlyABuyersTestOfASeriesForSaleAndNotBoughtIsLocked) {
  struct Case {
    const char *freeFlag, *offerPrice, *isPaid;
    bool locked;
  } cases[] = {{"0", "199", "0", true}, {"1", "199", "0", false}, {"0", "199", "1", false}, {"0", "0", "0", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.freeFlag) + " " + c.offerPrice + " " + c.isPaid);
    EXPECT_EQ(isSubjectiveTestLocked(testOf(c.freeFlag, "", ""), seriesOf(c.offerPrice, c.isPaid)), c.locked);
  }
}

// No value means no notice, so the test can be taken. The last case has equal start and end, both
// a day before the time checked; this counts as having no window and not as ended.
TEST(SubjectiveCardTest, TheWindowGivesNoNoticeWhileOpenAndSaysWhenItIsNotYetOrNoLongerOpen) {
  const auto now = platform::parseIsoDateTime("2026-12-10 12:00:00");
  EXPECT_EQ(subjectiveTestStatus(testOf("1", "2026-12-09 10:00:00", "2026-12-11 10:00:00"), now), std::nullopt);
  EXPECT_EQ(subjectiveTestStatus(testOf("1", "2026-12-11 10:00:00", "2026-12-12 10:00:00"), now), "Test hasn't started yet");
  EXPECT_EQ(subjectiveTestStatus(testOf("1", "2026-12-08 10:00:00", "2026-12-09 10:00:00"), now), "Test has ended");
  EXPECT_EQ(subjectiveTestStatus(testOf("1", "2026-12-09 10:00:00", "2026-12-09 10:00:00"), now), std::nullopt) << "start = end";
}

// The hour field appears at 3600 seconds: 3599 is still 59:59, while 5400 is one hour and thirty
// minutes, 01:30:00.
TEST(SubjectiveCountdownTest, MinutesAndSecondsUnderAnHourHoursFromOneOn) {
  const std::pair<std::int64_t, const char*> cases[] = {{0, "00:00"}, {59, "00:59"}, {3599, "59:59"}, {3600, "01:00:00"}, {5400, "01:30:00"}};
  for (const auto& [seconds, shown] : cases) EXPECT_EQ(QnaSubjectiveTest::_formatTime(seconds), shown) << seconds;
}

class SubjectiveScreensTest : public QuizScreensFixture {
 protected:
  // Opens the test by id and moves to its upload tab, ending with the empty form on screen. This
  // works just for tests without a stored attempt, since an attempt puts the submitted page in the
  // form's place. Tests that use 4401 here therefore replace the attempt reply first.
  void openTest(const std::string& id) {
    open(engine::Builder([id](engine::BuildContext& context) -> engine::ViewRef {
      return engine::TextButton({.onPressed = [&context, id] { TestHelper::openSubjectiveTest(context, std::nullopt, std::nullopt, id).detach(); },
                                 .child = engine::Text("open")});
    }));
    tester->tap(text("open"));
    ASSERT_TRUE(waitFor(text("Download Assignment"))) << tester->dumpTree();
    tester->tap(text("Upload Assignment"));
    ASSERT_TRUE(waitFor(text("Remarks (Optional)"))) << tester->dumpTree();
  }
  // Draws a single frame and leaves the waiting to the caller, so a notice that needs no reply can
  // be checked at once.
  void submit() {
    tester->tap(text("Submit"));
    tester->pump();
  }
  // Reads the field's own controller, so the form has to be on screen. The cast is to a reference
  // and throws if the key belongs to another kind of widget.
  std::string remarks() const {
    return dynamic_cast<const engine::TextField&>(tester->element(byKey("subjective-remarks")).view()).controller->text();
  }
};

TEST_F(SubjectiveScreensTest, ABlankSolutionIsRefusedAndATypedOneIsSubmittedWithItsRemarks) {
  openTest("4402");
  EXPECT_TRUE(tester->exists(text("Solution")));
  EXPECT_EQ(server.requestsTo("/api/get/test_subjective_by_id").back().at("id"), "4402");
  // Spaces alone count as no solution. The refusal must come before anything is posted, which the
  // request count of 0 confirms.
  tester->enterText(byKey("subjective-solution"), "   ");
  submit();
  EXPECT_TRUE(waitFor(text("Exception: Please enter your solution")));
  EXPECT_FALSE(loaderShown());
  EXPECT_EQ(asked("/api/post/postsubjectivetest"), 0u);

  tester->enterText(byKey("subjective-solution"), "x = 5, since 3x = 15");
  tester->enterText(byKey("subjective-remarks"), "Worked by hand");
  submit();
  ASSERT_TRUE(waitFor(text("Paper submitted Successfully"))) << tester->dumpTree();
  // The submitted page has appeared by now, so the log holds at least one submission and its last
  // entry is this one.
  const auto sent = server.requestsTo("/api/post/postsubjectivetest").back();
  EXPECT_EQ(sent.at("test_id"), "4402");
  EXPECT_EQ(sent.at("userid"), "101");
  EXPECT_EQ(sent.at("response_text"), "x = 5, since 3x = 15");
  EXPECT_EQ(sent.at("remarks"), "Worked by hand");
  EXPECT_EQ(sent.at("response_pdf_link"), "");
  EXPECT_FALSE(loaderShown());
  EXPECT_TRUE(tester->exists(text("Reattempt"))) << "no result yet";
  tester->tap(text("Reattempt"));
  ASSERT_TRUE(waitFor(text("Remarks (Optional)")));
  EXPECT_EQ(remarks(), "") << "taken remarks are emptied";
}

// The server turns this submission down. The loader has to close and the form must keep what was
// typed, so that the student can try again without writing the remarks anew.
TEST_F(SubjectiveScreensTest, ARefusedSubmissionShowsItsMessageAndKeepsTheRemarks) {
  openTest("4406");
  tester->enterText(byKey("subjective-solution"), "Draft one");
  tester->enterText(byKey("subjective-remarks"), "Please review soon");
  submit();
  ASSERT_TRUE(waitFor(text("This test no longer takes answers"))) << tester->dumpTree();
  EXPECT_FALSE(loaderShown());
  EXPECT_EQ(remarks(), "Please review soon");
  EXPECT_TRUE(tester->exists(text("Remarks (Optional)"))) << "the form stays";
}

TEST_F(SubjectiveScreensTest, AfterTheWindowsEndNothingIsSentAndNoLoaderOpens) {
  // A window that closed before the test clock's day.
  server.faults().set("/api/get/test_subjective_by_id",
                      {devserver::FaultKind::GivenBody, 200, "",
                       R"({"status": 200, "message": "Success", "data": {"id": "4404", "title": "Closed Assignment", "response_type": "Text",
                           "time": "60", "questions": "3", "marks": "30", "date_time": "2023-11-01 10:00:00",
                           "enddatetime": "2023-12-01 10:00:00"}})"});
  // The test's details are fetched on opening, so the closed window above has to be set before
  // this call.
  openTest("4404");
  tester->enterText(byKey("subjective-solution"), "Late answer");
  submit();
  EXPECT_TRUE(tester->exists(text("Test has ended")));
  EXPECT_FALSE(loaderShown());
  // Lets pending work finish before counting, so that a submission sent late would still be seen.
  tester->pumpAndSettle();
  EXPECT_EQ(asked("/api/post/postsubjectivetest"), 0u);
}

TEST_F(SubjectiveScreensTest, AChosenSheetIsUploadedAndItsAddressSubmitted) {
  // The test keeps its own reference to the picker, so it can set the coming answers and read what
  // was asked while the app uses the same object.
  auto picker = std::make_shared<platform::FakeDocumentPicker>();
  platform::installDocumentPicker(picker);
  const auto folder = dataHome / "Answers";
  std::filesystem::create_directories(folder);
  const auto sheet = folder / "sheet 1.pdf";
  std::ofstream(sheet) << "%PDF-1.4 answer sheet";
  // As a student who has not answered the sample's evaluated test yet.
  server.faults().set("/api/get/getsubjectivetestattempt",
                      {devserver::FaultKind::GivenBody, 200, "", R"({"status": 200, "message": "No attempt found"})"});
  openTest("4401");
  ASSERT_TRUE(waitFor(text("Upload Answer Sheet")));
  submit();
  EXPECT_TRUE(waitFor(text("Exception: Please select a file"))) << "nothing chosen yet";
  tester->pump(std::chrono::seconds(3));  // the message's two seconds

  // Answers are handed out in order: the first tap gets no file, as when the student cancels, and
  // the second gets the sheet.
  picker->answers = {std::nullopt, sheet};
  tester->tap(text("Select File"));
  EXPECT_TRUE(waitFor(text("No file selected")));
  tester->pump(std::chrono::seconds(3));
  tester->tap(text("Select File"));
  ASSERT_TRUE(waitFor(text("sheet 1.pdf"))) << "the name after the last slash";
  submit();
  ASSERT_TRUE(waitFor(text("Submitted Successfully"))) << tester->dumpTree();
  const auto sent = server.requestsTo("/api/post/postsubjectivetest").back();
  // The submission carries the address under which the sheet was stored, not its local path. The
  // stored name is left open; just the folder and the .pdf ending are checked.
  EXPECT_NE(sent.at("response_pdf_link").find("/bucket/files/"), std::string::npos) << sent.at("response_pdf_link");
  EXPECT_EQ(sent.at("response_pdf_link").substr(sent.at("response_pdf_link").size() - 4), ".pdf");
  EXPECT_EQ(sent.at("response_text"), "");
  // The cancelled choice counts as well, so the picker was asked twice, each time for pdf files.
  EXPECT_EQ(picker->asked, (std::vector<std::string>{"pdf", "pdf"}));
  // The installed picker outlives this test's fixture, so it is taken out again before other tests
  // run.
  platform::installDocumentPicker(nullptr);
}

// An empty sheet, or one larger than the back-end takes, is refused as an input before anything
// is sent; a long upload shows in the loader how far it has come.
TEST_F(SubjectiveScreensTest, ASheetTheBucketWouldNotTakeIsRefusedAndALongOneShowsItsProgress) {
  auto picker = std::make_shared<platform::FakeDocumentPicker>();
  platform::installDocumentPicker(picker);
  // Writes a short file and then cuts or extends it to the exact size. The stream is a temporary
  // that closes at the end of its statement, so the text is on disk before the resize. At size 0
  // even the header is gone.
  auto sheet = [&](const char* name, std::uintmax_t size) {
    const auto path = dataHome / name;
    std::ofstream(path) << "%PDF-1.4";
    std::filesystem::resize_file(path, size);
    return path;
  };
  server.faults().set("/api/get/getsubjectivetestattempt",
                      {devserver::FaultKind::GivenBody, 200, "", R"({"status": 200, "message": "No attempt found"})"});
  openTest("4401");
  ASSERT_TRUE(waitFor(text("Upload Answer Sheet")));
  // The large sheet is one byte over the limit: 100 << 20 is 104857600 bytes, and the file has
  // 104857601.
  const std::pair<std::filesystem::path, const char*> refused[] = {
      {sheet("empty.pdf", 0), "Exception: The file is empty"},
      {sheet("huge.pdf", (100ull << 20) + 1), "Exception: The file is larger than 100 MB, the most that can be uploaded"},
  };
  for (const auto& [path, shown] : refused) {
    SCOPED_TRACE(shown);
    picker->answers = {path};
    tester->tap(text("Select File"));
    // The name appears even for a file that will be refused, because the size is judged on
    // submitting and not on choosing.
    ASSERT_TRUE(waitFor(text(path.filename().string())));
    submit();
    EXPECT_TRUE(waitFor(text(shown)));
    EXPECT_FALSE(loaderShown());
    // Lets the message disappear, so the next round cannot be satisfied by an old one.
    tester->pump(std::chrono::seconds(3));
  }
  EXPECT_EQ(asked("/api//post/generateTencentPresignedUrl"), 0u);

  // Once the whole sheet has gone the loader says so while the submission is held.
  server.faults().set("/api/post/postsubjectivetest", {devserver::FaultKind::Slow});
  // 8 << 20 is 8388608 bytes, well under the limit, so this sheet passes the checks that stopped
  // the other two.
  picker->answers = {sheet("long.pdf", 8u << 20)};
  tester->tap(text("Select File"));
  ASSERT_TRUE(waitFor(text("long.pdf")));
  submit();
  EXPECT_TRUE(waitFor(text("Uploading 100%"))) << tester->dumpTree();
  EXPECT_TRUE(loaderShown());
  server.faults().clear("/api/post/postsubjectivetest");
  // The held reply ("Late"), or the real one when the submission came after the hold.
  ASSERT_TRUE(tester->pumpUntil([&] { return tester->exists(text("Late")) || tester->exists(text("Submitted Successfully")); }));
  tester->pumpAndSettle();
  EXPECT_FALSE(loaderShown());
  platform::installDocumentPicker(nullptr);
}

// Opens the test by hand instead of through openTest, because the evaluated attempt brings up the
// submitted page where openTest would wait for the form.
TEST_F(SubjectiveScreensTest, AnEvaluatedAttemptShowsItsResultAndOffersNoReattempt) {
  open(engine::Builder([](engine::BuildContext& context) -> engine::ViewRef {
    return engine::TextButton({.onPressed = [&context] { TestHelper::openSubjectiveTest(context, std::nullopt, std::nullopt, "4401").detach(); },
                               .child = engine::Text("open")});
  }));
  tester->tap(text("open"));
  ASSERT_TRUE(waitFor(text("Download Assignment")));
  tester->tap(text("Upload Assignment"));
  ASSERT_TRUE(waitFor(text("Paper submitted Successfully"))) << tester->dumpTree();
  EXPECT_FALSE(tester->exists(text("Reattempt"))) << "the result is out";
  tester->tap(text("View Result"));
  ASSERT_TRUE(waitFor(text("Result:")));
  EXPECT_TRUE(tester->exists(text("24")));
  EXPECT_TRUE(tester->exists(text("Content")));
  EXPECT_TRUE(tester->exists(text("Well argued; cite your sources.")));
  EXPECT_TRUE(tester->exists(text("Discussion Video")));
  EXPECT_TRUE(tester->exists(text("View Result PDF")));
}

// This kind of test has no tabs, so openTest cannot be used here either. One blank answer blocks
// the whole submission, and a complete one leads straight to the result.
TEST_F(SubjectiveScreensTest, AQuestionByQuestionTestCountsDownAndNeedsEveryAnswer) {
  open(engine::Builder([](engine::BuildContext& context) -> engine::ViewRef {
    return engine::TextButton({.onPressed = [&context] { TestHelper::openSubjectiveTest(context, std::nullopt, std::nullopt, "4403").detach(); },
                               .child = engine::Text("open")});
  }));
  tester->tap(text("open"));
  // The form shows once the back-end said there is no attempt yet.
  ASSERT_TRUE(tester->pumpUntil([&] { return asked("/api/get/getsubjectivetestattempt") == 1; }));
  ASSERT_TRUE(waitFor(text("  Submit  "))) << tester->dumpTree();
  EXPECT_FALSE(tester->exists(text("Download Assignment"))) << "no tab strip";
  // Looks the label up anew on each call, since a tick can replace the widget, and returns a copy
  // of its text that stays valid afterwards.
  auto shown = [&] {
    const auto clock = engine::descendantOf(byKey("qna-countdown"), byType<engine::Text>());
    return dynamic_cast<const engine::Text&>(tester->element(clock).view()).data;
  };
  const std::string before = shown();
  // Ninety minutes start at 01:30:00, and some seconds may have passed by now. Checking just the
  // hour leaves half an hour of slack.
  EXPECT_EQ(before.substr(0, 3), "01:") << before << ": 90 minutes, counting down";
  tester->pump(std::chrono::seconds(1));
  EXPECT_NE(shown(), before) << "a second later";
  tester->enterText(byKey("qna-answer-1"), "Odd plus odd has no remainder");
  tester->enterText(byKey("qna-answer-2"), "   ");
  tester->tap(text("  Submit  "));
  ASSERT_TRUE(waitFor(text("Exception: Please answer all questions.")));
  EXPECT_EQ(asked("/api/post/postsubjectivetest"), 0u);
  // The spaces around this answer are trimmed before sending, as the expected JSON below shows.
  tester->enterText(byKey("qna-answer-2"), " Discounts in a shop ");
  tester->tap(text("  Submit  "));
  ASSERT_TRUE(waitFor(text("Result:"))) << tester->dumpTree();
  const auto sent = server.requestsTo("/api/post/postsubjectivetest").back();
  // No remarks were entered, and this fixed text is sent in their place.
  EXPECT_EQ(sent.at("response_text"), "No remarks");
  // The answers travel as a JSON array inside one text field. Comparing the parsed values ignores
  // spacing and key order, but the questions must still come in sequence.
  const auto answers = nlohmann::json::parse(sent.at("qna_responses"));
  EXPECT_EQ(answers, nlohmann::json::parse(R"([{"question_id": "501", "answer": "Odd plus odd has no remainder"},
                                              {"question_id": "502", "answer": "Discounts in a shop"}])"));
  EXPECT_TRUE(tester->exists(text("Discounts in a shop")));
}

// The tests are handed to the screen directly, one far in the future and one long over, so the
// outcome does not hang on the exact clock. The series is for sale and not bought, which locks
// both. Tapping the ended one must therefore stop at the purchase message, without fetching the
// test. The start of 14:30 is shown as 02:30 PM, and the day without a leading zero.
TEST_F(SubjectiveScreensTest, ATestNotOpenYetShowsWhenItGoesLiveAndALockedOneOnlyTellsToBuy) {
  open(std::make_shared<TestSubjective>("", seriesOf("199", "0"),
                                        std::vector<models::TestPDFData>{testOf("0", "2099-03-05 14:30:00", "2099-03-06 14:30:00"),
                                                                         testOf("0", "2020-01-01 10:00:00", "2020-01-02 10:00:00")}));
  EXPECT_TRUE(tester->exists(byKey("test-purchase-card")));
  EXPECT_TRUE(tester->exists(text("Live on 5 March 2099 at 02:30 PM")));
  EXPECT_TRUE(tester->exists(text("Test hasn't started yet")));
  EXPECT_TRUE(tester->exists(text("View"))) << "an ended test is viewed";
  tester->tap(text("View"));
  EXPECT_TRUE(waitFor(text("Purchase the test series to attempt the test")));
  EXPECT_EQ(asked("/api/get/test_subjective_by_id"), 0u);
}

}  // namespace
}  // namespace app::testing
