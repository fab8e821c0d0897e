/*
 * Walks through the counselling, testimonial and workshop screens against the test server,
 * checking both what is shown and what is sent. Purchases are followed up to the payment sheet,
 * whose request is read from the opened dialog; no payment is made. Server faults are set before
 * the action that triggers the request, because they decide how that request is answered. The
 * workshop tests pick cards by position, so they depend on the order of the sample data.
 */
#include <gmock/gmock.h>

#include "app/models/config/configuration_model.h"
#include "app/screens/counselling/counselling_page.h"
#include "app/screens/payments/individual_payment_dialog.h"
#include "app/screens/testimonials/write_testimonial.h"
#include "app/screens/workshop/workshop_details_screen.h"
#include "app/screens/workshop/workshop_screen.h"
#include "app/screens/workshop/workshop_sessions_screen.h"
#include "app/storage/local_repo.h"
#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/profile/profile_fixture.h"

namespace app {
namespace {

using devserver::FaultKind;
using engine::ValueKey;
using engine::find::byKey;
using engine::find::byType;
using engine::find::text;

class SupportScreensTest : public testing::ProfileFixture {
 protected:
  // The request of the payment sheet that opened, once it has.
  std::optional<models::CommonPaymentModel> sold() {
    // Gives nothing if the dialog does not appear, so callers assert on the result before using
    // it. The request is copied out and stays valid after the dialog closes.
    if (!pumpUntil([&] { return tester->exists(byType<IndividualPaymentDialog>()); })) return std::nullopt;
    return static_cast<const IndividualPaymentDialog&>(tester->element(byType<IndividualPaymentDialog>()).view()).request;
  }
  // Reads the text the form holds at this moment. The key must sit on the TextField itself, since
  // the cast is not checked.
  std::string field(const std::string& key) {
    return static_cast<const engine::TextField&>(tester->element(byKey(ValueKey<std::string>(key))).view()).controller->text();
  }
};

TEST_F(SupportScreensTest, CounsellingListsTheOffersAndBuyHandsTheOfferOnWithoutCoupons) {
  open(std::make_shared<CounsellingPage>("Counselling"));
  ASSERT_TRUE(waitFor("Board Exam Study Plan, one-to-one"));
  EXPECT_TRUE(shows("\u20B9 499"));
  EXPECT_EQ(sent("get/counsellinglist"), 1u) << "one load per opening";
  EXPECT_THAT(lastRequest("get/counsellinglist"), ::testing::HasSubstr("\"start\":\"0\""));

  // Positions count from 0, so this is the second card, the offer with id 302 and price 799.
  tester->tap(text("Buy").at(1));  // the second offer's
  const auto request = sold();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->itemId, "302");
  EXPECT_EQ(request->itemType, PaymentItemType::counselling);
  EXPECT_EQ(request->title, "Board Exam Study Plan, one-to-one");
  EXPECT_EQ(request->amount, "799");
  EXPECT_TRUE(request->allowCouponInput) << "coupon entry is off";
}

TEST_F(SupportScreensTest, AnEmptyOrFailedCounsellingListSaysSo) {
  server.faults().set("/api/get/counsellinglist", {FaultKind::EmptyList, 200});
  open(std::make_shared<CounsellingPage>("Counselling"));
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<NoData>()); }));
  EXPECT_EQ(static_cast<const NoData&>(tester->element(byType<NoData>()).view()).message, "No Counselling");

  // The fault changes before the page is left and opened again, so that the new opening makes the
  // request that fails. The server's own message has to reach the student.
  server.faults().set("/api/get/counsellinglist", {FaultKind::Envelope, 500, "Counselling is closed today"});
  tester->pageBack();
  tester->pumpAndSettle();
  tester->tap(text("open"));
  EXPECT_TRUE(pumpUntil([&] { return tester->exists(engine::find::textContaining("Counselling is closed today")); }));
}

TEST_F(SupportScreensTest, ATestimonialNeedsItsTextSendsWholeStarsAndEmptiesTheFormOnceSent) {
  open(std::make_shared<WriteTestimonial>());
  // Blanks alone count as no text. The refusal comes before any request, hence the count of 0
  // below.
  tester->enterText(byKey(ValueKey<std::string>("testimonial-text")), "   ");
  tester->tap(text("Post"));
  EXPECT_TRUE(waitFor("Review cannot be empty"));
  EXPECT_EQ(sent("post/insert_testimonial"), 0u);
  tester->pump(std::chrono::seconds(3));  // the notice goes

  // A failed post keeps the form.
  server.faults().set("/api/post/insert_testimonial", {FaultKind::Envelope, 500, "Try again later"});
  tester->enterText(byKey(ValueKey<std::string>("testimonial-text")), "Clear notes");
  tester->tap(text("Post"));
  EXPECT_TRUE(pumpUntil([&] { return tester->exists(engine::find::textContaining("Try again later")); }));
  // A rating is sent as text with one decimal: "0.0" without a star, "4.0" once the fourth is
  // tapped.
  EXPECT_THAT(lastRequest("post/insert_testimonial"), ::testing::HasSubstr("\"rating\":\"0.0\"")) << "no star chosen";
  EXPECT_EQ(field("testimonial-text"), "Clear notes");

  server.faults().clear("/api/post/insert_testimonial");
  // The text is not typed again: the form kept it after the failed post, so only the star is
  // added.
  tester->tap(byKey(ValueKey<std::string>("star-4")));
  tester->tap(text("Post"));
  ASSERT_TRUE(waitFor("Successfully submitted!"));
  // Two posts have been made by now, the refused one and this one; the last is the one that
  // counts.
  const auto posted = server.requestsTo("/api/post/insert_testimonial").back();
  EXPECT_EQ(posted.at("rating"), "4.0");
  EXPECT_EQ(posted.at("testimonial"), "Clear notes");
  EXPECT_EQ(posted.at("user_id"), "101");
  EXPECT_EQ(field("testimonial-text"), "");
}

TEST_F(SupportScreensTest, WorkshopCardsShowPricesAndABoughtSeriesOpensOnItsSessions) {
  open(std::make_shared<WorkshopScreen>("Workshops"));
  ASSERT_TRUE(waitFor("Olympiad Maths Bootcamp"));
  // The discount follows from the two prices: (3000 - 2400) / 3000 is 20%. The selling price has a
  // blank after the rupee sign and the list price has none, which keeps the two texts apart.
  EXPECT_TRUE(shows("\u20B9 2400"));
  EXPECT_TRUE(shows("\u20B93000")) << "the list price, struck through";
  EXPECT_TRUE(shows("20% Off"));
  // Worth checking only once the cards are there, as an empty list would show no price either.
  // That is why the test waited for a card first.
  EXPECT_FALSE(shows("\u20B9 1499")) << "a bought workshop shows no price";

  tester->tap(text("View").at(1));  // the bought weekly clinic
  ASSERT_TRUE(waitFor("Kinematics in two dimensions")) << "a bought series opens on its sessions";
  EXPECT_THAT(lastRequest("Workshops/listWorkshopSessions"), ::testing::HasSubstr("\"workshopId\":\"702\""));
  // The duration is labelled per session because the workshop is a series.
  EXPECT_TRUE(shows("1hr per session"));
  EXPECT_FALSE(shows("Buy Now"));
  // "allow_join" as the text "1" does not open the session.
  tester->tap(text("Join Session").at(1));
  EXPECT_TRUE(waitFor("You will be able to join once the session starts"));
}

TEST_F(SupportScreensTest, ABuyableWorkshopSellsItselfAndNeverShowsAnotherWorkshopsSessions) {
  // The clinic is opened first so that its sessions have been loaded once. Only then could they
  // turn up under the next workshop.
  open(std::make_shared<WorkshopScreen>("Workshops"));
  ASSERT_TRUE(waitFor("Weekly Physics Problem Clinic"));
  tester->tap(text("View").at(1));
  ASSERT_TRUE(waitFor("Kinematics in two dimensions"));
  tester->pageBack();
  tester->pumpAndSettle();

  // The next workshop's sessions are slow to come: its tab waits, it never shows the clinic's.
  server.faults().set("/api/Workshops/listWorkshopSessions", {FaultKind::Slow});
  tester->tap(text("View").at(2));
  // The details and the buy button must not depend on the sessions, which are still on their way.
  ASSERT_TRUE(waitFor("Buy Now"));
  tester->tap(text("Sessions"));
  tester->pumpAndSettle();
  EXPECT_FALSE(shows("Kinematics in two dimensions"));
  // Together with the check above: the tab shows that it is waiting, neither the old list nor an
  // empty one.
  EXPECT_TRUE(tester->exists(byType<Loading>()));
  server.faults().clear("/api/Workshops/listWorkshopSessions");

  tester->tap(text("Buy Now"));
  const auto request = sold();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->itemId, "703");
  EXPECT_EQ(request->itemType, PaymentItemType::workshop);
  EXPECT_EQ(request->amount, "2400");
  EXPECT_TRUE(request->allowCouponInput) << "coupon entry is off";
}

// A workshop is sold alone: even where a test pass may be bought and the settings make it part
// of every purchase, the sheet opens on the workshop without it.
TEST_F(SupportScreensTest, AWorkshopIsBoughtWithoutTheTestPass) {
  // Both the settings and the permission to buy a pass are stored before the screen opens. With
  // each of them in favour of the pass, its absence below can only come from the item being a
  // workshop.
  storeConfiguration([](ConfigurationModel& c) {
    c.testPassRemoteConfig.TEST_PASS_MANDATORY = "1";
    c.testPassRemoteConfig.TEST_PASS_PRICE = "199";
  });
  wait(storage::LocalRepo::setCanPurchaseTestpass(true));
  open(std::make_shared<WorkshopScreen>("Workshops"));
  ASSERT_TRUE(waitFor("Weekly Physics Problem Clinic"));
  tester->tap(text("View").at(2));
  ASSERT_TRUE(waitFor("Buy Now"));
  tester->tap(text("Buy Now"));
  const auto request = sold();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->itemId, "703");
  EXPECT_FALSE(request->isTestpassSelected);
  // The configured 199 must not reach the request at all: the pass is unselected and its price is
  // 0.
  EXPECT_EQ(request->testpassPrice, 0);
}

}  // namespace
}  // namespace app
