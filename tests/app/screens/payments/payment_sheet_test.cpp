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
    tester = std::make_unique<engine::ViewTester>(loop, engine::ViewTesterOptions{.windowSize = {400, 800}});
    tester->pumpView(Mirelo(NetworkHelper(), engine::Builder([request](engine::BuildContext& context) -> engine::ViewRef {
                              return engine::Scaffold({.body = engine::Center(engine::TextButton(
                                                           {.onPressed = [&context, request] { PaymentHelper().handlePurchase(context, request); },
                                                            .child = engine::Text("buy")}))});
                            })));
    tester->tap(text("buy"));
  }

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
  tester->pump();
  EXPECT_FALSE(shows("Testpass"));
  EXPECT_TRUE(shows("₹ 1000.0"));
  tester->tap(text("Pay Online"));
  ASSERT_TRUE(pumpUntil([&] { return !gateways.card->opened.empty(); }));
  const auto order = server.requestsTo("/api/post/createorderv2").at(0);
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
  EXPECT_TRUE(shows("  Apply Coupon  ")) << "offered again";

  tester->tap(text("  Apply Coupon  "));
  tester->pump();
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
  EXPECT_FALSE(wait(storage::LocalRepo().getDiscountModel()));
}

TEST_F(PaymentSheetTest, CreditsAreOfferedWhenReferralIsOnAndRefusedWhenThereAreNone) {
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
  tester->pump();
  EXPECT_FALSE(shows("Scan Qr"));
  tester->tap(text("Pay Online"));
  EXPECT_TRUE(pumpUntil([&] { return server.requestsTo("/api/post/add_free_purchase").size() == 1; }));
  EXPECT_TRUE(gateways.card->opened.empty());
}

}  // namespace
}  // namespace app
