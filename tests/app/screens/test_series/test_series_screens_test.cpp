/*
 * Drives the series catalogue, by-id, subjects and purchase screens in a view tester against the
 * devserver, and calls a few of their helpers directly. A screen test opens its page, pumps until
 * the awaited view shows, then reads the cards, the route count or the requests the server
 * received. Faults decide what an endpoint replies, so they have to be set before the open or the
 * tap that sends the request. Values the screens look up in LocalRepo are likewise stored first.
 */
#include <gtest/gtest.h>

#include "app/helpers/page_route.h"
#include "app/models/catalogue/carried_value.h"
#include "app/screens/payments/individual_payment_dialog.h"
#include "app/screens/payments/testpass_payment_dialog.h"
#include "app/screens/test_series/mock_test_package.h"
#include "app/screens/test_series/test_series_by_id.h"
#include "app/screens/test_series/test_series_card.h"
#include "app/screens/test_series/test_series_lists.h"
#include "app/screens/test_series/test_series_subjects.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_keys.h"
#include "tests/app/screens/test_series/series_screens_fixture.h"

namespace app::testing {
namespace {

using devserver::FaultKind;
using engine::find::byType;
using engine::find::text;

class CatalogueScreensTest : public SeriesScreensFixture {
 protected:
  // Collects the ids in the order the tester finds the cards, so one comparison covers both the
  // set and its order. The cast is to a reference: a view of another type would throw
  // std::bad_cast instead of giving a null pointer.
  std::vector<std::string> cardIds() const {
    std::vector<std::string> ids;
    for (auto* element : tester->all(byType<TestSeriesCard>()))
      ids.push_back(dynamic_cast<const TestSeriesCard&>(element->view()).seriesId);
    return ids;
  }
  // Pumps a single frame and does not settle, so a loader raised by the tap can still be seen; the
  // caller waits for the page that follows.
  void tapSeries(const std::string& id) {
    tester->tap(byKey("test-series-card-" + id));
    tester->pump();
  }
  bool loaderShown() const { return tester->exists(text("Please wait...")); }
};

TEST_F(CatalogueScreensTest, TheCatalogueListsPricedSeriesWithTestsAndStoresWhatCame) {
  open(std::make_shared<AllTestSeries>());
  // Polls the number alone, so three wrong ids end the wait and fail at the next check, where both
  // lists are printed.
  ASSERT_TRUE(tester->pumpUntil([&] { return cardIds().size() == 3; })) << tester->dumpTree();
  EXPECT_EQ(cardIds(), (std::vector<std::string>{"31", "32", "35"})) << "price 0 and no tests are left out; \"-3\" stays";
  EXPECT_TRUE(tester->exists(text("Tests")));
  // The cards can be on screen before the copy is written; settling the storage first keeps the
  // reads below from running ahead of it.
  wait(storage::LocalRepo::settle());
  EXPECT_EQ(wait(storage::LocalRepo().getAllTestSeries()).size(), 5u) << "the stored copy keeps the free series";
  // A list that was never stored becomes an empty one, so the size check reports it, and at(1)
  // then throws instead of reading past the end.
  const auto topics = wait(storage::LocalRepo().getSlugs(storage::keys::kAllTestsSlugsList)).value_or(std::vector<std::string>{});
  EXPECT_EQ(topics.size(), 3u);
  EXPECT_EQ(topics.at(1), config().packageName + "-np-banking-prelims");
}

TEST_F(CatalogueScreensTest, OneSubjectOpensItsTestsTwoTheGridNoneOrAFailureAllTests) {
  storeConfiguration([](ConfigurationModel&) {});  // the subjects screen waits for it
  open(std::make_shared<AllTestSeries>());
  ASSERT_TRUE(tester->pumpUntil([&] { return cardIds().size() == 3; }));
  // One row for each outcome of a tap. The loop does not clear a fault once set, so the failing
  // row stands last; placed earlier, it would also reach the rows after it. Series "31" comes
  // twice to show that the same series gives the grid normally and all its tests when the subjects
  // request fails.
  struct Case {
    std::string id;
    std::optional<devserver::Fault> fault;
    std::optional<std::string> subjectId;  // none: the subjects grid
  } cases[] = {{"31", std::nullopt, std::nullopt},
               {"32", std::nullopt, "-1"},
               {"35", std::nullopt, "-1"},
               {"31", devserver::Fault{FaultKind::Envelope, 500, "Subjects are resting"}, "-1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    if (c.fault) server.faults().set("/api/get/testseries_subjects", *c.fault);
    tapSeries(c.id);
    // Either page ends the wait, so a row that lands on the wrong one fails at the checks below
    // and not by running out of time.
    ASSERT_TRUE(waitFor(std::vector<engine::Finder>{byType<TestSeriesSubjects>(), seriesPage()}));
    EXPECT_FALSE(loaderShown());
    // The catalogue and the one page opened from it make 2; a second page opened by the same tap
    // would raise the count.
    EXPECT_EQ(routeCount(), 2u);
    if (c.subjectId) {
      EXPECT_EQ(seriesPageValue("subjectId"), *c.subjectId);
      EXPECT_EQ(seriesPageValue("testSeriesId"), c.id);
      EXPECT_EQ(seriesPageValue("isTestPass"), "off");
    } else {
      // The grid page can be up before its subjects have arrived, so the tile is awaited before it
      // is tapped.
      ASSERT_TRUE(tester->pumpUntil([&] { return tester->exists(text("Reasoning")); })) << tester->dumpTree();
      tester->tap(text("Reasoning"));
      tester->pumpAndSettle();
      EXPECT_EQ(seriesPageValue("subjectId"), "312");
      // The grid row went one page deeper than the others: this step returns to the subjects, and
      // the shared one below returns to the catalogue for the next row.
      tester->pageBack();
      tester->pumpAndSettle();
    }
    tester->pageBack();
    tester->pumpAndSettle();
  }
}

TEST_F(CatalogueScreensTest, WithTwoListScreensAliveOneTapOpensOneScreenAndClosesTheLoaderOnce) {
  open(std::make_shared<AllTestSeries>());
  ASSERT_TRUE(tester->pumpUntil([&] { return cardIds().size() == 3; }));
  // The catalogue stays alive under this second list, so a subjects reply could be acted on by
  // both screens; only the tapped one may do so.
  moveTo(topContext(), std::make_shared<PreviousYear>("Free Tests"));
  ASSERT_TRUE(tester->pumpUntil([&] { return tester->exists(byKey("test-series-card-33")); })) << tester->dumpTree();
  tester->pumpAndSettle();
  // Holding the reply keeps the loader on screen long enough to be checked.
  server.faults().set("/api/get/testseries_subjects", {.kind = FaultKind::Slow});
  tapSeries("33");
  EXPECT_TRUE(loaderShown());
  // The request has to reach the server while the fault is still set; cleared any earlier, it
  // would not have been held at all.
  ASSERT_TRUE(tester->pumpUntil([&] { return server.requestsTo("/api/get/testseries_subjects").size() == 1; }));
  server.faults().clear("/api/get/testseries_subjects");  // the held answer, without subjects, comes now
  ASSERT_TRUE(waitFor(seriesPage()));
  EXPECT_FALSE(loaderShown());
  EXPECT_EQ(seriesPageValue("subjectId"), "-1");
  // The three are the catalogue, the free list and the opened series page. A second page would
  // give 4, and a route closed by mistake would give 2.
  EXPECT_EQ(routeCount(), 3u) << "the catalogue below opened nothing and closed no route";
}

TEST_F(CatalogueScreensTest, ListsSayWhenTheyAreEmpty) {
  // Status 200 with an empty list is a successful reply, so this takes the path for no items and
  // not the one for errors.
  server.faults().set("/api/get/test_series_live", {.kind = FaultKind::EmptyList, .status = 200});
  open(std::make_shared<LiveTestSeries>("Live Test"));
  ASSERT_TRUE(waitFor(byType<NoData>()));
  EXPECT_EQ(noDataMessage(), "No Live Test");

  // With a title the message is "No " and that title; a blank title falls back to "No tests".
  server.faults().set("/api/get/test_series_free", {.kind = FaultKind::EmptyList, .status = 200});
  open(std::make_shared<PreviousYear>(""));
  ASSERT_TRUE(waitFor(byType<NoData>()));
  EXPECT_EQ(noDataMessage(), "No tests");
  EXPECT_FALSE(tester->exists(byType<engine::AppBar>())) << "without a title the list shows without a frame";
}

TEST_F(CatalogueScreensTest, ASeriesByIdGivesItsPlaceToItsSubjectsOrStaysOnNoData) {
  // The by-id page is the only route here, so a count of 1 after the subjects show means it was
  // replaced; a page pushed on top would make it 2.
  open(std::make_shared<TestSeriesById>("31"));
  ASSERT_TRUE(waitFor(byType<TestSeriesSubjects>()));
  EXPECT_EQ(routeCount(), 1u) << "the subjects took the screen's place";

  open(std::make_shared<TestSeriesById>("999"));
  ASSERT_TRUE(waitFor(byType<NoData>()));
  EXPECT_EQ(noDataMessage(), "No Data");
}

TEST_F(CatalogueScreensTest, UncategorisedSubjectsHideWhenTheSettingsSaySo) {
  const std::vector<models::TestSeriesSubjectDataModel> subjects{{"-1", "All", "", "0", 0}, {"7", "Maths", "", "1", 0}};
  // Only "0" drops one of the two subjects. "1" and a setting that is absent both keep the pair,
  // so without a setting everything is shown.
  EXPECT_EQ(shownSubjects(subjects, "0").size(), 1u);
  EXPECT_EQ(shownSubjects(subjects, "1").size(), 2u);
  EXPECT_EQ(shownSubjects(subjects, std::nullopt).size(), 2u);
}

// Lays the given fields over a small series and parses the result with fromJson, as a reply would
// be. A key given here replaces the base one, since update overwrites.
models::TestSeriesData seriesWith(models::Json prices) {
  models::Json fields{{"id", "31"}, {"title", "Mocks"}, {"logo", "l.png"}, {"price_kicker", "k"}};
  fields.update(prices);
  return models::TestSeriesData::fromJson(fields);
}

TEST_F(CatalogueScreensTest, ThePurchaseCardStrikesTheListPriceOnlyForAValidDiscount) {
  const auto discounted = MockTestPackage::priceLine(seriesWith({{"price", "500"}, {"offer_price", "399"}}));
  // The amount carries the currency sign and two trailing spaces, while the struck price is the
  // bare text "500".
  EXPECT_EQ(discounted.amount, "₹399  ");
  EXPECT_EQ(discounted.struckPrice, "500");
  // Offer and list price are both 399, so there is no reduction and the optional struck price
  // stays empty.
  EXPECT_FALSE(MockTestPackage::priceLine(seriesWith({{"price", "399"}, {"offer_price", "399"}})).struckPrice);

  const auto purchase = MockTestPackage::seriesPurchase(seriesWith({{"price", "450"}}));
  EXPECT_EQ(purchase.amount, "450") << "without an offer price the series is bought at its price";
  EXPECT_EQ(purchase.itemId, "31");
  EXPECT_EQ(purchase.itemType, PaymentItemType::testSeries);
  EXPECT_EQ(purchase.kicker, "k");
  EXPECT_FALSE(purchase.isTestpassSelected);

  const auto pass = models::TestPassData::fromJson(
      models::Json{{"id", "9001"}, {"course_name", "Pass"}, {"price", "499"}, {"small_course_logo", "s.png"}, {"price_kicker", "9"}});
  const auto passPurchase = MockTestPackage::testPassPurchase(pass);
  EXPECT_EQ(passPurchase.itemId, "9001");
  EXPECT_EQ(passPurchase.itemType, PaymentItemType::testpass);
  EXPECT_EQ(passPurchase.amount, "499");
  EXPECT_TRUE(passPurchase.isTestpassSelected);
}

TEST_F(CatalogueScreensTest, UnlockWithoutTheStoredFlagDoesNothing) {
  open(std::make_shared<MockTestPackage>(seriesWith({{"price", "500"}, {"feature_1", "One"}, {"feature_2", ""}}), true));
  EXPECT_TRUE(tester->exists(text("Mock Tests")));
  EXPECT_TRUE(tester->exists(text("One")));
  // Nothing is expected to happen, so the test has to give it every chance: frames are settled,
  // then storage, then the frames that a finished read could cause. Checked sooner, the route
  // count could pass merely because the handler was still waiting.
  tester->tap(byKey("unlock-all-test-series"));
  tester->pumpAndSettle();
  wait(storage::LocalRepo::settle());
  tester->pumpAndSettle();
  EXPECT_EQ(routeCount(), 1u);
  EXPECT_TRUE(server.requestsTo("/api/post/createorderv2").empty());
}

// With a pass that may be bought, the header's button buys the stored pass itself: the payment
// sheet opens on the pass, marked as its direct purchase, without the offer to add a pass.
TEST_F(CatalogueScreensTest, UnlockWithAPassThatMayBeBoughtOpensThePaymentOnThePassItself) {
  // Both the flag and the pass are stored before the tap, and each write is awaited; without the
  // flag the same tap opens nothing, as the test above shows.
  wait(storage::LocalRepo::setCanPurchaseTestpass(true));
  wait(storage::LocalRepo::setTestpassData(models::TestPassData::fromJson(
      models::Json{{"id", "9001"}, {"course_name", "Brightfen Test Pass"}, {"price", "499"}, {"small_course_logo", "s.png"}})));
  open(std::make_shared<MockTestPackage>(seriesWith({{"price", "500"}}), true));
  tester->tap(byKey("unlock-all-test-series"));
  ASSERT_TRUE(waitFor(byType<IndividualPaymentDialog>())) << tester->dumpTree();
  const auto& sheet = dynamic_cast<const IndividualPaymentDialog&>(tester->element(byType<IndividualPaymentDialog>()).view());
  EXPECT_EQ(sheet.request.itemId, "9001");
  EXPECT_EQ(sheet.request.itemType, PaymentItemType::testpass);
  // The series costs 500 and the pass 499, so the amount alone tells which of the two is being
  // bought.
  EXPECT_EQ(sheet.request.amount, "499");
  EXPECT_TRUE(sheet.request.testpassDirectPurchase);
  EXPECT_TRUE(sheet.request.isTestpassSelected);
  EXPECT_EQ(sheet.request.testpassPrice, 0) << "the pass is the item, not an addition to it";
  EXPECT_FALSE(tester->exists(byType<TestpassPaymentDialog>()));
}

}  // namespace
}  // namespace app::testing
