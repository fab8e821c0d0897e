/*
 * Buys through the payment sheet as a selling page does, from the tap on a button to the options
 * the card gateway receives. sell builds the app around one request and taps; the helper then
 * shows the test pass offer or goes straight to the sheet, where the test applies a coupon or
 * credits and pays. Configuration, profile and the permission to buy a pass are stored before
 * that, since the sheet takes its offers from them. The last test runs the kinds of purchase
 * against the kinds of reduction and compares the total on screen with the amount charged.
 */
#include "app/screens/payments/individual_payment_dialog.h"

#include <gtest/gtest.h>

#include "app/helpers/payment_helper.h"
#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "app/models/payments/discount_data_model.h"
#include "app/screens/payments/common_payment.h"
#include "app/screens/payments/qr_code_payment_screen.h"
#include "app/screens/payments/testpass_payment_dialog.h"
#include "app/storage/store_keys.h"
#include "tests/app/screens/payments/scripted_gateways.h"
#include "tests/app/screens/profile/profile_fixture.h"

namespace app {
namespace {

using engine::find::text;
using models::CommonPaymentModel;
using models::Json;

// The sheet opened the way selling screens open it, from a page of the whole app.
class PaymentSheetTest : public testing::ProfileFixture {
 protected:
  static CommonPaymentModel course() {
    return CommonPaymentModel{.itemId = "12", .itemType = PaymentItemType::course, .title = "Physics", .amount = "1000"};
  }

  void sell(CommonPaymentModel request) {
    // Each call starts a new tester and so a new app, while the gateways and the server belong to
    // the fixture and keep what earlier calls left. A test that sells more than once must count
    // from where it stood.
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = {400, 800}});
    tester->pumpView(Mirelo(NetworkHelper(), engine::Builder([request](engine::BuildContext& context) -> engine::ViewRef {
                              // The button holds a reference to the builder's context until it is
                              // tapped, so this page has to stay mounted. The request is copied
                              // in, as the tap comes after the page is built.
                              return engine::Scaffold({.body = engine::Center(engine::TextButton(
                                                           {.onPressed = [&context, request] { PaymentHelper().handlePurchase(context, request); },
                                                            .child = engine::Text("buy")}))});
                            })));
    tester->tap(text("buy"));
  }

  // Price and the mandatory mark belong to the remote configuration, the permission to buy a pass
  // to local storage. Both have to be in place before sell. `mandatory` is \"1\" or \"0\" as text.
  void offerTestPass(const char* mandatory) {
    storeConfiguration([mandatory](ConfigurationModel& configuration) {
      configuration.testPassRemoteConfig.TEST_PASS_MANDATORY = mandatory;
      configuration.testPassRemoteConfig.TEST_PASS_PRICE = "199";
    });
    wait(storage::LocalRepo::setCanPurchaseTestpass(true));
  }

  bool sheetShown() { return pumpUntil([&] { return tester->exists(engine::find::byType<IndividualPaymentDialog>()); }); }

  testing::ScriptedGateways gateways;
};

TEST_F(PaymentSheetTest, AnOptionalTestPassIsOfferedAndAddedToTheTotal) {
  offerTestPass("0");
  sell(course());
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(engine::find::byType<TestpassPaymentDialog>()); }));
  EXPECT_TRUE(shows("Skip"));
  tester->tap(text("Add"));
  ASSERT_TRUE(sheetShown());
  // The pass gets its own row, and 1000 + 199 makes the 1199.0 checked next. On a timeout the
  // message lists the texts on screen.
  EXPECT_TRUE(waitFor("+ ₹ 199.0")) << [&] {
    std::string all;
    for (const auto& shown : tester->visibleTexts()) all += "|" + shown;
    return all;
  }();
  EXPECT_TRUE(shows("₹ 1199.0"));
  EXPECT_FALSE(tester->exists(engine::find::byType<TestpassPaymentDialog>()));
}

TEST_F(PaymentSheetTest, AMandatoryTestPassIsAddedWithoutAnOfferOrARow) {
  offerTestPass("1");
  sell(course());
  ASSERT_TRUE(sheetShown());
  EXPECT_FALSE(tester->exists(engine::find::byType<TestpassPaymentDialog>()));
  // One more frame, so that a row drawn late would be caught by the check that there is none.
  tester->pump();
  EXPECT_FALSE(shows("Testpass"));
  EXPECT_TRUE(shows("₹ 1000.0"));
  tester->tap(text("Pay Online"));
  ASSERT_TRUE(pumpUntil([&] { return !gateways.card->opened.empty(); }));
  const auto order = server.requestsTo("/api/post/createorderv2").at(0);
  // As the sheet does not name the pass, these two marks on the order are what tells the server
  // about it.
  EXPECT_EQ(order.at("is_testpass_selected"), "1");
  EXPECT_EQ(order.at("test_pass_mandatory"), "1");
}

TEST_F(PaymentSheetTest, AnUnknownCouponIsRefusedInRedAndAKnownOneTakesItsShare) {
  sell(course());
  ASSERT_TRUE(sheetShown());
  tester->tap(text("  Apply Coupon  "));
  tester->pump();
  tester->enterText(engine::find::byType<engine::TextField>(), "nope");
  tester->tap(text("Apply"));
  ASSERT_TRUE(waitFor("Invalid Coupon"));
  // After a refusal the field is closed again, so the second try has to start from this button.
  EXPECT_TRUE(shows("  Apply Coupon  ")) << "offered again";

  tester->tap(text("  Apply Coupon  "));
  tester->pump();
  // Typed in small letters on purpose of the check: the same coupon is entered as SAVE10 further
  // down. Its 10 % of 1000 would be 100, but the cap makes it 50 and the total 950.
  tester->enterText(engine::find::byType<engine::TextField>(), "save10");
  tester->tap(text("Apply"));
  ASSERT_TRUE(waitFor("Coupon Applied Successfully - Flat ₹50.0 off ! "));
  EXPECT_TRUE(shows("-  ₹ 50.0"));
  EXPECT_TRUE(shows("₹ 950.0"));
  EXPECT_TRUE(shows("Remove Coupon"));

  // Left without paying: the coupon is not carried into the next order.
  tester->tapBarrier();
  tester->pumpAndSettle();
  EXPECT_FALSE(tester->exists(engine::find::byType<IndividualPaymentDialog>()));
  // The coupon was in storage while the sheet was open; left there, the next checkout would send
  // it along with its order.
  EXPECT_FALSE(wait(storage::LocalRepo().getDiscountModel()));
}

TEST_F(PaymentSheetTest, CreditsAreOfferedWhenReferralIsOnAndRefusedWhenThereAreNone) {
  // The referral switch is what brings up the credits, whatever the balance. With a balance of 0
  // the box is therefore still there to tap, and the refusal comes only after the tap.
  storeConfiguration([](ConfigurationModel& configuration) { configuration.enableReferEarn = true; });
  models::UserProfile profile;
  profile.referCredits = "0";
  wait(storage::LocalRepo().setUserProfileData(profile));
  sell(course());
  ASSERT_TRUE(sheetShown());
  ASSERT_TRUE(waitFor("Use Credits"));
  tester->tap(engine::find::byType<engine::Checkbox>());
  EXPECT_TRUE(waitFor("No credits available ! "));
}

TEST_F(PaymentSheetTest, AFreeTotalHidesTheQrPaymentAndPaysForFree) {
  auto free = course();
  free.amount = "0";
  sell(free);
  ASSERT_TRUE(sheetShown());
  // Lets the sheet draw its final state first, as the QR button is checked for being absent.
  tester->pump();
  EXPECT_FALSE(shows("Scan Qr"));
  tester->tap(text("Pay Online"));
  // A free purchase goes to its own request and passes the gateway by, which the empty list below
  // confirms.
  EXPECT_TRUE(pumpUntil([&] { return server.requestsTo("/api/post/add_free_purchase").size() == 1; }));
  EXPECT_TRUE(gateways.card->opened.empty());
}

// What the student is charged is what the sheet showed: the item's price with its plan,
// add-ons, test pass, coupon and credits, for every kind of purchase.
TEST_F(PaymentSheetTest, TheGatewayIsAskedForTheTotalTheSheetShows) {
  auto plan = course();
  plan.amount = "2999";
  // The plan's price repeats the amount and must be counted once: 2999 + 100 + 150 = 3249.
  plan.coursePricingPlan = models::PricingPlan::fromJson(Json{{"id", "72"}, {"price", "2999"}});
  plan.upsellItems = {models::UpsellItem::fromJson(Json{{"upsell_id", "81"}, {"price", "100"}}),
                      models::UpsellItem::fromJson(Json{{"upsell_id", "82"}, {"price", "150"}})};
  auto installment = course();
  installment.amount = "2000.0";
  installment.selectedInstallmentPlans = std::vector{models::InstallmentPlan::fromJson(Json{{"ins_no", "2"}, {"ins_price", 2000}})};
  auto pass = CommonPaymentModel{.itemId = "7", .itemType = PaymentItemType::testpass, .title = "Test Pass", .amount = "299"};
  // Here the pass is the item itself, so it costs 299 once and not a second time as an extra.
  pass.addTestpassForDirectPurchase();
  auto withPass = course();
  withPass.amount = "999";
  // The pass comes on top of the course: 999 + 199 = 1198.
  withPass.addTestpassForGroupedPurchase(199);
  const CommonPaymentModel store{.itemId = "61", .itemType = PaymentItemType::store, .title = "Formula Cards", .amount = "139.5"};
  auto plain = course();
  plain.amount = "4999";

  enum class Taken { nothing, coupon, credits };
  struct Case {
    const char* what;
    CommonPaymentModel request;
    Taken taken;
    // Written without the currency sign, so that one text serves for the sheet, where the sign is
    // put before it, and for the gateway's amount.
    std::string total;
  };
  // The coupon takes 10 %, at most 50. For 4999 the cap applies and leaves 4949. For the pass
  // alone 29.9 is raised to 30, leaving 269, and for the store item 13.95 is raised to 14 and the
  // total to 126. Credits take a plain 100 with no rounding, so 139.5 becomes 39.5.
  const Case cases[] = {
      {"course", plain, Taken::nothing, "4999.0"},
      {"course, 10 % capped at 50", plain, Taken::coupon, "4949.0"},
      {"course, 100 credits", plain, Taken::credits, "4899.0"},
      {"plan and two add-ons", plan, Taken::nothing, "3249.0"},
      {"plan and two add-ons, coupon", plan, Taken::coupon, "3199.0"},
      {"plan and two add-ons, credits", plan, Taken::credits, "3149.0"},
      {"installment", installment, Taken::nothing, "2000.0"},
      {"installment, coupon", installment, Taken::coupon, "1950.0"},
      {"installment, credits", installment, Taken::credits, "1900.0"},
      {"test pass alone", pass, Taken::nothing, "299.0"},
      {"test pass alone, coupon", pass, Taken::coupon, "269.0"},
      {"test pass alone, credits", pass, Taken::credits, "199.0"},
      {"course with a test pass", withPass, Taken::nothing, "1198.0"},
      {"course with a test pass, coupon", withPass, Taken::coupon, "1148.0"},
      {"course with a test pass, credits", withPass, Taken::credits, "1098.0"},
      {"store item", store, Taken::nothing, "139.5"},
      {"store item, coupon", store, Taken::coupon, "126.0"},
      {"store item, credits", store, Taken::credits, "39.5"},
  };
  storeConfiguration([](ConfigurationModel& configuration) { configuration.enableReferEarn = true; });
  models::UserProfile profile;
  // Stored once for all cases. None of them completes its payment, they stop when the gateway
  // opens.
  profile.referCredits = "100";
  wait(storage::LocalRepo().setUserProfileData(profile));
  for (const auto& c : cases) {
    // The gateway's list grows with the cases, so the new checkout is known by one entry more than
    // before.
    const std::size_t opened = gateways.card->opened.size();
    sell(c.request);
    ASSERT_TRUE(sheetShown()) << c.what;
    // Awaited in the cases without credits too, so that the sheet has loaded its offers before
    // anything is tapped.
    ASSERT_TRUE(waitFor("Use Credits")) << c.what;
    if (c.taken == Taken::coupon) {
      tester->tap(text("  Apply Coupon  "));
      tester->pump();
      tester->enterText(engine::find::byType<engine::TextField>(), "SAVE10");
      tester->tap(text("Apply"));
      ASSERT_TRUE(waitFor("Remove Coupon")) << c.what;
    } else if (c.taken == Taken::credits) {
      tester->tap(engine::find::byType<engine::Checkbox>());
      ASSERT_TRUE(waitFor("-  ₹ 100.0")) << c.what;
    }
    EXPECT_TRUE(shows("₹ " + c.total)) << c.what << ": the sheet's Total";
    tester->tap(text("Pay Online"));
    ASSERT_TRUE(pumpUntil([&] { return gateways.card->opened.size() == opened + 1; })) << c.what;
    // The amount goes out twice, as the sum to charge and in the notes; both must be the text on
    // the sheet.
    EXPECT_EQ(gateways.card->opened.back()["amount"], c.total) << c.what;
    EXPECT_EQ(gateways.card->opened.back()["notes"]["amount"], c.total) << c.what;
  }
}

}  // namespace
}  // namespace app
