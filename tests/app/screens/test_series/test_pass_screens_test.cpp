/*
 * Checks the test pass: its categories and search, the series opened from it and the list of
 * attempted tests. The service it talks to is chosen by the base address in the app's
 * configuration, which these screens switch on entry to a series or the attempts and put back on
 * leaving. The tests therefore look at both the page and the requests the development server
 * recorded, and go back through the pages to see the address restored.
 */
#include <gtest/gtest.h>

#include "app/config/edition_settings.h"
#include "app/helpers/page_route.h"
#include "app/screens/test_pass/test_pass_screen.h"
#include "app/screens/test_series/test_series_card.h"
#include "app/screens/test_series/test_series_subjects.h"
#include "app/screens/test_titles/test_title_card.h"
#include "app/storage/local_repo.h"
#include "tests/app/marked_screen.h"
#include "tests/app/screens/test_series/series_screens_fixture.h"

namespace app::testing {
namespace {

using engine::find::byType;
using engine::find::text;
using namespace std::chrono_literals;

// The test-pass screen opened from the home page, as its tile does.
class TestPassScreensTest : public SeriesScreensFixture {
 protected:
  // Each test starts with the first category's series already listed. If that wait fails, the test
  // body is not run.
  void SetUp() override {
    SeriesScreensFixture::SetUp();
    open(std::make_shared<MarkedScreen>("Home"));
    moveTo(topContext(), std::make_shared<TestPassScreen>(true, "TestPass"));
    ASSERT_TRUE(waitFor(byKey("test-series-card-51"))) << tester->dumpTree();
  }
  std::vector<std::map<std::string, std::string>> seriesAsked() const { return server.requestsTo("/testpass/get/test_series"); }
  // The mode is no flag of its own: it is on while the base address equals the edition's test-pass
  // address.
  bool inTestPassMode() { return config().baseUrl == EditionSettings::current().testPassBaseUrl; }
};

// The first category is asked for as exam 11 without a tap, and tapping Railways asks for exam 13.
// The last recorded request shows which exam was used.
TEST_F(TestPassScreensTest, CategoriesListTheFirstOnesPricedSeriesAndATapSwitchesTheExam) {
  EXPECT_TRUE(tester->exists(text("Exam Categories")));
  EXPECT_TRUE(tester->exists(text("2 Series")));
  EXPECT_FALSE(tester->exists(byKey("test-series-card-52"))) << "a series priced 0 is not listed";
  EXPECT_EQ(seriesAsked().back().at("exam_id"), "11");
  tester->tap(byKey("testpass-category-Railways"));
  ASSERT_TRUE(waitFor(byKey("test-series-card-54")));
  EXPECT_EQ(seriesAsked().back().at("exam_id"), "13");
}

// A search is sent after a pause in typing. Text cut to two letters cancels the one still waiting,
// and emptying the field brings the categories back.
TEST_F(TestPassScreensTest, TheSearchWaitsForTypingToRestAndClearingItReloadsTheCategories) {
  // Another category is chosen first, so the return of card 51 at the end proves a fresh selection
  // of the first one and not a selection that was kept.
  tester->tap(byKey("testpass-category-SSC"));
  ASSERT_TRUE(waitFor(byKey("test-series-card-53")));
  const auto before = seriesAsked().size();
  tester->enterText(byKey("testpass-search"), "mai");
  tester->pump(300ms);
  tester->enterText(byKey("testpass-search"), "ma");  // two letters: the pending search goes
  // 300 ms after mai the search was still pending; another 800 ms would have let it go out, so an
  // unchanged count shows that it was dropped.
  tester->pump(800ms);
  EXPECT_EQ(seriesAsked().size(), before);
  EXPECT_TRUE(tester->exists(text("Exam Categories")));

  tester->enterText(byKey("testpass-search"), "mocks");
  tester->pump(700ms);
  ASSERT_TRUE(tester->pumpUntil([&] { return seriesAsked().size() > before; }));
  // The whole set of fields is compared, so a category's exam_id left in a search request would
  // fail.
  EXPECT_EQ(seriesAsked().back(), (std::map<std::string, std::string>{
                                      {"search", "mocks"}, {"start", "-1"}, {"client_api_url", config().baseUrl}}));
  ASSERT_TRUE(waitFor(byKey("test-series-card-53")));
  EXPECT_FALSE(tester->exists(text("Exam Categories")));

  tester->enterText(byKey("testpass-search"), "");
  ASSERT_TRUE(waitFor(text("Exam Categories")));
  ASSERT_TRUE(waitFor(byKey("test-series-card-51"))) << "the first category is selected again";
}

TEST_F(TestPassScreensTest, OpeningASeriesUsesTheServiceUntilTheScreenIsLeft) {
  storeConfiguration([](ConfigurationModel&) {});  // the subjects screen waits for it
  tester->tap(byKey("test-series-card-51"));
  tester->pump();
  // Checked after a single pump, before the subjects arrive: the address must change before their
  // request is sent, or it would go to the wrong service.
  EXPECT_TRUE(inTestPassMode());
  ASSERT_TRUE(waitFor(byType<TestSeriesSubjects>()));
  EXPECT_EQ(server.requestsTo("/testpass/get/testseries_subjects").back().at("testseries_id"), "51");
  ASSERT_TRUE(waitFor(text("Mock Tests")));
  tester->tap(text("Prelims"));
  tester->pumpAndSettle();
  EXPECT_EQ(seriesPageValue("isTestPass"), "on");
  EXPECT_EQ(seriesPageValue("subjectId"), "511");

  // Three pages lie above Home: the tests, the subjects and the test pass. Going back three times
  // leaves one route.
  for (int page = 0; page < 3; ++page) {
    tester->pageBack();
    tester->pumpAndSettle();
  }
  EXPECT_EQ(routeCount(), 1u);
  EXPECT_FALSE(inTestPassMode()) << "leaving the test pass puts the edition's base back";
}

// The attempts page switches the address by itself and restores it when closed, although the
// test-pass screen beneath is still open.
TEST_F(TestPassScreensTest, AttemptsSwitchTheModeOnWhileOpenAndSayWhenEmpty) {
  moveTo(topContext(), std::make_shared<TestPassAttempts>());
  ASSERT_TRUE(waitFor(byType<NoData>()));
  EXPECT_EQ(noDataMessage(), "No attempted tests at the moment !");
  EXPECT_TRUE(inTestPassMode());
  tester->pageBack();
  tester->pumpAndSettle();
  EXPECT_FALSE(inTestPassMode());
}

TEST_F(TestPassScreensTest, AStoredAttemptIsListedAsItsTestCardTreatedAsBought) {
  auto test = wait(NetworkHelper().getTestSeries(Json{{"start", "-1"}, {"testseriesid", "31"}, {"userid", "101"}, {"subject_id", "311"}}))
                  .testTitles.at(0);
  // A flag of 0 makes the test a paid one, so the purchased check below proves that the list
  // itself unlocks it.
  test.freeFlag = models::JsonValue(Json("0"));
  test.thumbnail = models::JsonValue(Json("pass.png"));
  // The write is waited for, so the attempt is stored before the page that lists it opens.
  wait(storage::LocalRepo().addAttemptedTest(test));
  moveTo(topContext(), std::make_shared<TestPassAttempts>());
  ASSERT_TRUE(waitFor(byType<TestTitleCard>())) << tester->dumpTree();
  const auto& card = dynamic_cast<const TestTitleCard&>(tester->element(byType<TestTitleCard>()).view());
  EXPECT_TRUE(card.isPurchased) << "a paid test taken on the pass is not locked";
  EXPECT_EQ(card.image, "pass.png");
  // The card must carry the ids of the stored test, the same 311 and 31 it was requested with.
  EXPECT_EQ(card.subjectId, "311");
  EXPECT_EQ(card.testSeriesId, "31");
}

}  // namespace
}  // namespace app::testing
