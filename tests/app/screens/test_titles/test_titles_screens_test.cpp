/*
 * Checks how a test series' page chooses its tabs, what its cards offer and where a tap leads. The
 * first tests call the tab and card rules directly with hand-built models. The later ones mount a
 * screen with show, wait for a text or view type to appear, tap through tester and then read the
 * requests the server recorded. Replies arrive asynchronously, so a waitFor has to pass before
 * anything taken from a reply is looked up. The series and test ids used here must match the data
 * the server holds.
 */
#include <gtest/gtest.h>

#include "app/helpers/page_route.h"
#include "app/helpers/test_series_rules.h"
#include "app/models/test_omr/test_omr_model.h"
#include "app/ui/state_views.h"
#include "app/screens/omr_test/omr_question_paper_screen.h"
#include "app/screens/test_series/mock_test_package.h"
#include "app/screens/test_terms/test_terms.h"
#include "app/screens/test_titles/main_test_title.h"
#include "app/screens/test_titles/test_pdf.h"
#include "app/screens/test_titles/test_title.h"
#include "app/screens/test_titles/test_title_by_id_screen.h"
#include "app/screens/test_titles/test_title_card.h"
#include "app/screens/test_titles/test_title_tabs.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/core/event_loop.h"
#include "engine/nav/modal_routes.h"
#include "tests/app/marked_screen.h"
#include "tests/app/screens/test_titles/test_titles_fixture.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;
using engine::find::textContaining;

// ------------------------------------------------------------------ tabs

models::TestTitleResponseModel replyWith(bool objective, bool pdf, bool subjective) {
  // Each flag puts one default-constructed record in its list. The tab rules turn on which lists
  // are non-empty, so the records need no fields.
  models::TestTitleResponseModel reply;
  if (objective) reply.testTitles.emplace_back();
  if (pdf) reply.testPdf.emplace_back();
  if (subjective) reply.testSubjective.emplace_back();
  return reply;
}

std::vector<std::string> captions(const std::vector<TabItem>& tabs) {
  std::vector<std::string> shown;
  for (const auto& tab : tabs) shown.push_back(tab.caption);
  return shown;
}

// The flag is stored as a JSON string: "1" makes the series bought, "0" unbought.
models::TestSeriesData seriesPaid(const char* isPaid) {
  models::TestSeriesData series;
  series.isPaid = models::JsonValue(models::Json(isPaid));
  return series;
}

// The buying state matters only for a reply without objective tests: with PDFs alone, an unbought
// series still gets a Test Title tab in front, while a bought one shows just Test Pdf.
TEST(TestTitleTabsTest, TabsFollowTheirConfiguredPositionsCaptionsAndTheUnboughtSeriesRule) {
  using Config = std::optional<TestRemoteConfig>;
  // Applies one change to a default configuration and wraps it in an optional. A row with
  // std::nullopt is therefore a different input from a row whose change does nothing: the first
  // has no configuration, the second has one holding its defaults.
  auto with = [](auto change) {
    TestRemoteConfig config;
    change(config);
    return Config(config);
  };
  struct Case {
    const char* name;
    models::TestTitleResponseModel reply;
    Config config;
    const char* isPaid;
    // Order counts here, because whole caption vectors are compared.
    std::vector<std::string> expected;
  };
  // With both positions at their defaults Test Title comes before Test Pdf, as the row with its
  // own captions shows. In the bad-position row "x" is no number, so the title keeps its default,
  // while "-1" does count and moves the PDF tab ahead. An empty caption is taken as configured and
  // does not fall back to the default one.
  const std::vector<Case> cases = {
      {"objective only", replyWith(true, false, false), std::nullopt, "1", {"Test Title"}},
      {"all three, no configuration", replyWith(true, true, true), std::nullopt, "1", {"Test Title", "Test Pdf", "Test Subjective"}},
      {"unbought with PDFs only", replyWith(false, true, false), std::nullopt, "0", {"Test Title", "Test Pdf"}},
      {"bought with PDFs only", replyWith(false, true, false), std::nullopt, "1", {"Test Pdf"}},
      {"nothing", replyWith(false, false, false), std::nullopt, "1", {}},
      {"pdf at 0 keeps the building order", replyWith(true, true, false), with([](auto& c) { c.TEST_PDF_POSITION = "0"; }), "1",
       {"Test Title", "Test Pdf"}},
      {"title at 5 goes last", replyWith(true, true, false),
       with([](auto& c) { c.TEST_PDF_POSITION = "0", c.TEST_TITLE_POSITION = "5"; }), "1", {"Test Pdf", "Test Title"}},
      {"a bad position takes its default", replyWith(true, true, false),
       with([](auto& c) { c.TEST_TITLE_POSITION = "x", c.TEST_PDF_POSITION = "-1"; }), "1", {"Test Pdf", "Test Title"}},
      {"an empty caption stays empty", replyWith(true, false, false), with([](auto& c) { c.TEST_TITLE_TITLE = ""; }), "1", {""}},
      {"own captions", replyWith(true, true, false), with([](auto& c) { c.TEST_TITLE_TITLE = "Mocks", c.TEST_PDF_TITLE = "Sheets"; }),
       "1", {"Mocks", "Sheets"}},
      {"telegram switched on", replyWith(true, false, false),
       with([](auto& c) { c.TELEGRAM_IN_TEST_TITLE = "1", c.TEST_TELEGRAM_POSITION = "-2"; }), "1", {"Telegram", "Test Title"}},
      {"telegram off by default", replyWith(true, false, false), with([](auto&) {}), "1", {"Test Title"}},
  };
  for (const auto& c : cases) EXPECT_EQ(captions(testTitleTabs(c.reply, c.config, seriesPaid(c.isPaid))), c.expected) << c.name;
}

// ------------------------------------------------------------------ card rules

TEST(TestTitleCardRulesTest, MinutesSumAPlusJoinedTimeLooselyAndShowAnyOtherTimeAsItCame) {
  // The parts between plus signs are trimmed and added, and a part that is no number counts as
  // zero: 20 + 30 + 0 gives 50.
  EXPECT_EQ(TestTitleCard::minutesOf("20+ 30 +x"), "50");
  EXPECT_EQ(TestTitleCard::minutesOf("30+30+60"), "120");
  EXPECT_EQ(TestTitleCard::minutesOf("45"), "45");
  // Without a plus sign nothing is parsed, so the text comes back unchanged, comma included.
  EXPECT_EQ(TestTitleCard::minutesOf("20,40"), "20,40");
  // The plus sign alone selects the summing path; both parts are empty, so the sum is 0.
  EXPECT_EQ(TestTitleCard::minutesOf("+"), "0");
}

TEST(TestTitleCardRulesTest, RemainingAttemptsShowOnlyForAWholeNumberOfZeroOrMore) {
  // The value may arrive as a JSON string or a JSON number, and both forms must give the same
  // line. Zero still shows, since it tells the student that no attempt is left; a negative number,
  // null, an empty string and other text give no line.
  const std::vector<std::pair<models::Json, std::optional<std::string>>> cases = {
      {"0", "Remaining attempt: 0"}, {"3", "Remaining attempt: 3"}, {2, "Remaining attempt: 2"},
      {"-1", std::nullopt},          {nullptr, std::nullopt},       {"many", std::nullopt}, {"", std::nullopt}};
  for (const auto& [remaining, line] : cases) {
    models::TestTitleData test;
    test.remainingAttempt = models::JsonValue(remaining);
    // dump keeps the quotes, so a failure tells the string "3" from the number 2.
    EXPECT_EQ(TestTitleCard::remainingAttemptLine(test), line) << remaining.dump();
  }
}

// One test record goes through the states in turn, so a change to it holds for the checks that
// follow. The second argument of actionsFor says whether the series is bought. The third is the
// window message, which is empty while the test is open.
TEST(TestTitleCardRulesTest, TheWindowAndTheFlagsChooseReattemptAttemptAndViewResult) {
  models::TestTitleData test;
  test.freeFlag = models::JsonValue(models::Json("1"));
  test.pdfUrl = models::JsonValue(models::Json("http://host/a.pdf"));
  test.isTestAttempted = test.isCompleted = true;
  auto inside = TestTitleCard::actionsFor(test, true, "");
  EXPECT_TRUE(inside.reattempt && inside.attempt && inside.pdf);
  EXPECT_FALSE(inside.viewResult) << "inside its window an attempted test offers no result yet";
  // Once the window has ended the result replaces the attempt, and Reattempt stays because the
  // test is completed.
  auto ended = TestTitleCard::actionsFor(test, true, "Test has ended");
  EXPECT_TRUE(ended.reattempt && ended.viewResult);
  EXPECT_FALSE(ended.attempt);
  // Before the window opens there is neither an attempt nor a result, even though the record is
  // marked as attempted.
  auto upcoming = TestTitleCard::actionsFor(test, true, "Test hasn't started yet");
  EXPECT_FALSE(upcoming.attempt || upcoming.viewResult);
  // The record is still completed and still has its PDF link, so the missing Reattempt and PDF
  // below come from the lock alone.
  test.freeFlag = models::JsonValue(models::Json("0"));
  auto locked = TestTitleCard::actionsFor(test, false, "");
  // A locked card keeps its Attempt button, because tapping it is what brings up the request to
  // purchase.
  EXPECT_TRUE(locked.locked && locked.attempt);
  EXPECT_FALSE(locked.reattempt || locked.pdf) << "a locked card offers neither";
  EXPECT_FALSE(TestTitleCard::actionsFor(test, true, "").locked) << "a bought series unlocks its paid tests";
}

// ------------------------------------------------------------------ screens

class TestTitleScreensTest : public testing::TestTitlesFixture {
 protected:
  // Fetches the record through the app's own network call. The result is dereferenced unchecked,
  // so the id must be one the server knows.
  models::TestSeriesData series(const std::string& id) {
    return *wait(network.getTestSeriesById(models::Json{{"id", id}}));
  }
  // Fetches the series first, because the page takes the finished record. The "logo" given here is
  // the picture that the cards later hand on as a thumbnail.
  void openSeries(const std::string& id, const std::string& subject) {
    auto s = series(id);
    show(std::make_shared<MainTestTitle>("logo", test_series::text(s.title), s, subject, false));
  }
  // Finds a card by the title in its model, not by its position. Several cards carry the same
  // button captions, so a tap or check has to be narrowed to one of them.
  engine::Finder card(const std::string& title) {
    return engine::find::byPredicate("card " + title, [title](const engine::Element& e) {
      auto* card = dynamic_cast<const TestTitleCard*>(&e.view());
      return card && test_series::text(card->test.title) == title;
    });
  }
  // This is also false when the card itself is absent. A check that something is missing therefore
  // needs another check showing that the card is there.
  bool inCard(const std::string& title, const engine::Finder& finder) { return tester->exists(descendantOf(card(title), finder)); }
  // The lock has no text to search for, so it is recognised by the name of its icon.
  static engine::Finder lock() {
    return engine::find::byPredicate("lock", [](const engine::Element& e) {
      auto* icon = dynamic_cast<const engine::Icon*>(&e.view());
      return icon && icon->icon.name == "lock";
    });
  }
};

TEST_F(TestTitleScreensTest, ASeriesWithObjectiveTestsOnlyIsOnePageWithoutATabBar) {
  openSeries("31", "312");
  ASSERT_TRUE(waitFor(text("Reasoning Final Mock"))) << tester->dumpTree();
  // Subject 312 yields a single tab, and a single tab is shown as a plain page.
  EXPECT_FALSE(tester->exists(byType<TabLayout>()));
  EXPECT_FALSE(tester->exists(byType<MockTestPackage>())) << "a bought series has no purchase card";
  EXPECT_TRUE(tester->exists(text("Aptitude Mock Series"))) << "the page is titled with the series";
  const auto asked = server.requestsTo("/api/get/test_titleV2");
  // Exactly one request is expected, so a page that loaded its list twice would fail here. ASSERT
  // also guards the indexing below.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].at("testseriesid"), "31");
  EXPECT_EQ(asked[0].at("subject_id"), "312");
  EXPECT_EQ(asked[0].at("start"), "-1");
}

TEST_F(TestTitleScreensTest, TheSampleUnboughtSeriesShowsItsPurchaseCardAndACardPerState) {
  openSeries("32", "-1");
  ASSERT_TRUE(waitFor(text("Prelims Mock 1 (Free)"))) << tester->dumpTree();
  // This reply fills more than one tab, so the tab bar appears, unlike on the objective-only page.
  EXPECT_TRUE(tester->exists(byType<TabLayout>()));
  EXPECT_TRUE(tester->exists(text("Test Title")));
  EXPECT_TRUE(tester->exists(text("Test Pdf")));
  EXPECT_TRUE(tester->exists(byType<MockTestPackage>()));
  // Open: Attempt and its attempts left.
  EXPECT_TRUE(inCard("Prelims Mock 1 (Free)", text("Attempt")));
  EXPECT_TRUE(inCard("Prelims Mock 1 (Free)", text("Remaining attempt: 3")));
  // The card adds the unit to the text that minutesOf returns.
  EXPECT_TRUE(inCard("Prelims Mock 1 (Free)", text("20 Minutes")));
  // Upcoming: its message and when it goes live, no button.
  EXPECT_TRUE(inCard("Prelims Mock 2 (Upcoming)", text("Test hasn't started yet")));
  EXPECT_TRUE(inCard("Prelims Mock 2 (Upcoming)", text("Live on 1 June 2029 at 09:00 AM")));
  EXPECT_FALSE(inCard("Prelims Mock 2 (Upcoming)", text("Attempt")));
  // Ended and attempted: Reattempt and View Result, and no attempts line.
  EXPECT_TRUE(inCard("Prelims Mock 0 (Last Season)", text("Reattempt")));
  EXPECT_TRUE(inCard("Prelims Mock 0 (Last Season)", text("View Result")));
  EXPECT_FALSE(inCard("Prelims Mock 0 (Last Season)", textContaining("Remaining attempt")));
  // Locked: the lock, and Attempt asks for the purchase.
  EXPECT_TRUE(inCard("Prelims Mock 3 (Members)", lock()));
  // The open card has no lock although another card on the same page has one, which shows that the
  // search really stays inside its card.
  EXPECT_FALSE(inCard("Prelims Mock 1 (Free)", lock()));
  tester->tap(descendantOf(card("Prelims Mock 3 (Members)"), text("Attempt")));
  tester->pump();
  EXPECT_TRUE(tester->exists(text("You have to purchase the test series to attempt")));
  // The purchase message has to come before any call to the server. An attempts check sent for a
  // locked test would show up in this list.
  EXPECT_TRUE(server.requestsTo("/api/Test_Series/check_test_attempts").empty());
}

// Follows an open test from its card to the terms page, with the server's attempts check in
// between.
TEST_F(TestTitleScreensTest, ACardsAttemptStartsTheTestWithTheCardsPictureAsThumbnail) {
  openSeries("32", "-1");
  ASSERT_TRUE(waitFor(text("Prelims Mock 1 (Free)")));
  tester->tap(descendantOf(card("Prelims Mock 1 (Free)"), text("Attempt")));
  ASSERT_TRUE(waitFor(byType<TestTerms>())) << tester->dumpTree();
  const auto& terms = dynamic_cast<const TestTerms&>(tester->element(byType<TestTerms>()).view());
  // The picture comes from openSeries and travels through the card into the test data, so it
  // arrives as "logo" whatever thumbnail the fetched test had.
  EXPECT_EQ(test_series::text(terms.testTitleData.thumbnail), "logo");
  EXPECT_EQ(terms.subjectId, "-1");
  const auto asked = server.requestsTo("/api/Test_Series/check_test_attempts");
  ASSERT_EQ(asked.size(), 1u);
  // The id belongs to the tapped card and the user is the signed-in student, so a mix-up between
  // cards would be caught here.
  EXPECT_EQ(asked[0].at("test_id"), "3201");
  EXPECT_EQ(asked[0].at("user_id"), "101");
}

// Both pages get an empty test list and differ only in their series, so the difference in what
// they show follows from the series being bought or not.
TEST_F(TestTitleScreensTest, TheTestListOfAnUnboughtSeriesWithoutTestsSaysSoAndABoughtOneShowsNothing) {
  auto unbought = series("32");
  show(std::make_shared<TestTitle>("logo", unbought, std::vector<models::TestTitleData>{}, "-1", "32", false));
  EXPECT_TRUE(tester->exists(byType<NoData>()));
  // The second show takes the place of the first page, so the checks below see only the bought
  // series.
  show(std::make_shared<TestTitle>("logo", series("31"), std::vector<models::TestTitleData>{}, "-1", "31", false));
  EXPECT_FALSE(tester->exists(byType<NoData>()));
  EXPECT_FALSE(tester->exists(byType<MockTestPackage>()));
  EXPECT_FALSE(tester->exists(byType<TestTitleCard>()));
}

TEST_F(TestTitleScreensTest, APdfCardOpensItsDocumentAndAnOmrCardItsSheet) {
  openSeries("31", "311");
  ASSERT_TRUE(waitFor(text("Test Pdf")));
  EXPECT_TRUE(tester->exists(text("Test Subjective")));
  // The tab change has to settle before the other page's cards can be searched and tapped.
  tester->tap(text("Test Pdf"));
  tester->pumpAndSettle();
  ASSERT_TRUE(waitFor(text("Aptitude OMR Practice Sheet")));
  tester->tap(descendantOf(byType<TestPdfCard>(), text("Attempt")));
  // Without instructions the sheet's question paper opens at once.
  ASSERT_TRUE(waitFor(byType<OmrQuestionPaperScreen>())) << tester->dumpTree();
  // The latest attempts check must carry the id of the OMR test. It goes to the OMR endpoint, not
  // to the one that objective tests use.
  EXPECT_EQ(server.requestsTo("/api/test_omr/check_test_attempts").back().at("test_id"), "4201");
}

TEST_F(TestTitleScreensTest, AnOmrCardOutsideItsWindowStillOffersToTakeACompletedSheetAgain) {
  models::TestPDFData test;
  for (const auto& found : seriesTests("31", "311").testPdf)
    if (test_series::text(found.type) == "omr") test = found;
  // Without an OMR test in the reply the record would stay default-constructed, and the checks
  // below would say nothing about a sheet.
  ASSERT_EQ(test_series::text(test.type), "omr");
  // The window is set relative to the event loop's wall clock: it opened 48 hours ago and closed
  // 24 hours ago, so the test has ended whenever this runs.
  const auto now = engine::EventLoop::current().wallNow();
  test.dateTime = now - std::chrono::hours(48);
  test.enddatetime = now - std::chrono::hours(24);
  // Builds a stored sheet from the same record and completes it, as if the student had already
  // handed it in.
  auto completed = models::TestOmrModel::fromPdfData(test);
  completed.initialize();
  completed.completeTest();
  // The first round passes the completed sheet and the second passes none. Everything else is
  // equal, so Reattempt can only depend on the stored sheet.
  for (const auto& stored : {std::optional<models::TestOmrModel>(completed), std::optional<models::TestOmrModel>()}) {
    show(engine::Scaffold({.body = std::make_shared<TestPdfCard>(test, "logo", series("31"), stored)}));
    EXPECT_TRUE(tester->exists(text("Test has ended")));
    EXPECT_FALSE(tester->exists(text("View Result"))) << "no main button outside the window";
    EXPECT_EQ(tester->exists(text("Reattempt")), stored.has_value());
  }
}

TEST_F(TestTitleScreensTest, TheSingleTestPageShowsItsCardAndFetchesAgainWhenAPageAboveIsClosed) {
  show(std::make_shared<TestTitleByIdScreen>("4101", "101", "course.png", true));
  ASSERT_TRUE(waitFor(byType<TestTitleCard>())) << tester->dumpTree();
  const auto& shown = dynamic_cast<const TestTitleCard&>(tester->element(byType<TestTitleCard>()).view());
  EXPECT_EQ(shown.image, "course.png");
  EXPECT_EQ(shown.subjectId, "-1");
  // The series id is not among the screen's arguments, so it has to come from the fetched test.
  EXPECT_EQ(shown.testSeriesId, "31");
  ASSERT_EQ(server.requestsTo("/api/get/test_title_by_id").size(), 1u);
  EXPECT_EQ(server.requestsTo("/api/get/test_title_by_id")[0].at("userid"), "101");
  // Covers the page with another one. Closing that page is what must trigger the second fetch.
  moveTo(tester->element(byType<TestTitleCard>()), std::make_shared<testing::MarkedScreen>("Above"));
  tester->pumpAndSettle();
  engine::Navigator::of(tester->element(byType<testing::MarkedScreen>())).pop();
  tester->pumpAndSettle();
  // Waits for the request count to reach 2, because the fetch starts only after the return and
  // pumpAndSettle alone does not prove that it was sent.
  ASSERT_TRUE(tester->pumpUntil([&] { return server.requestsTo("/api/get/test_title_by_id").size() == 2; }));
  ASSERT_TRUE(waitFor(byType<TestTitleCard>()));
  // A dialog over the page is no return: the card stays (a start's password dialog hands on to
  // the start's checks on it).
  engine::showDialog(tester->element(byType<TestTitleCard>()), {.builder = [](engine::BuildContext&) -> engine::ViewRef {
                       return engine::Text("a dialog");
                     }}).ignore();
  tester->pumpAndSettle();
  // The navigator is looked up from the dialog's own text, so that the pop closes the dialog and
  // leaves the page in place.
  engine::Navigator::of(tester->element(text("a dialog"))).pop();
  tester->pumpAndSettle();
  EXPECT_FALSE(tester->exists(byType<engine::CircularProgressIndicator>())) << "no second fetch";
  EXPECT_TRUE(tester->exists(byType<TestTitleCard>()));
}

TEST_F(TestTitleScreensTest, ASingleTestThatCannotBeFetchedShowsTheOfflineView) {
  // No test has the id 999, so the fetch fails and the page must show its offline view instead of
  // a card.
  show(std::make_shared<TestTitleByIdScreen>("999", "101", "", true));
  EXPECT_TRUE(waitFor(byType<Offline>())) << tester->dumpTree();
}

}  // namespace
}  // namespace app
