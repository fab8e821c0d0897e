/*
 * Runs the checkout from a payment request to its end against a local server and scripted
 * gateways. A test opens CommonPayment, waits until the gateway has been handed its options, then
 * lets the gateway succeed, fail or refuse and looks at the page that follows and the requests the
 * server received. The order of those steps matters: purchase, address and order come before the
 * gateway, and a cancel comes after a failure. Server work arrives later than the tap that caused
 * it, so the positive checks poll, while the checks that nothing was sent wait a while first where
 * a late request could still come.
 */
#include "app/screens/payments/common_payment.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "app/models/payments/discount_data_model.h"
#include "app/config/flavor_config.h"
#include "app/screens/home/home.h"
#include "app/screens/membership/connect_youtube_widget.h"
#include "app/screens/telegram/telegram.h"
#include "app/storage/store_keys.h"
#include "tests/app/screens/payments/scripted_gateways.h"
#include "tests/app/screens/profile/profile_fixture.h"

namespace app {
namespace {

using models::CommonPaymentModel;
using models::Json;

class CheckoutTest : public testing::ProfileFixture {
 protected:
  static CommonPaymentModel course() {
    return CommonPaymentModel{.itemId = "12", .itemType = PaymentItemType::course, .title = "Physics", .amount = "999"};
  }

  void checkout(CommonPaymentModel request, Json address = Json::object(), bool free = false) {
    open(std::make_shared<CommonPayment>(std::move(request), models::JsonValue(std::move(address)), free));
  }

  void useGateway(PaymentGateway gateway) {
    // The whole remote configuration is replaced by a fresh one with just the gateway set, so
    // settings made earlier are lost. The tests call this before the checkout opens.
    auto configuration = std::make_shared<ConfigurationModel>();
    configuration->basicRemoteConfig.PAYMENT_GATEWAY = gateway;
    config().remoteAppConfig = configuration;
  }

  bool openedCard() { return pumpUntil([&] { return !gateways.card->opened.empty(); }); }
  bool home() { return pumpUntil([&] { return tester->exists(engine::find::byType<Home>()); }); }
  bool failedDialog() { return waitFor("Oops.. Payment Unsuccessful"); }
  // Once any closing has finished moving.
  bool stillOpen() {
    tester->pumpAndSettle();
    return tester->exists(engine::find::byType<CommonPayment>());
  }

  bool cancelled(const std::string& orderId) {
    // The cancel is sent in the background, so the server's log is polled rather than read once.
    return pumpUntil([&] { return !server.requestsTo("/api/payments/orders/" + orderId + "/cancel").empty(); });
  }

  testing::ScriptedGateways gateways;
};

TEST_F(CheckoutTest, ABookWithAnAddressIsRecordedSavedOrderedAndCheckedOutWithTheAddressInItsNotes) {
  auto book = course();
  book.isBookSelected = true;
  // The coupon is put in storage and not in the request: the checkout has to pick it up there for
  // the order and for the gateway's notes.
  storage::LocalRepo().setDiscountModel(models::DiscountDataModel::fromJson(Json{{"coupon_code", "SAVE10"}, {"expiry_date", "2030-01-01"}}));
  const std::size_t logsBefore = logs.size();  // the fixture's own sign-in is logged before
  checkout(book, Json{{"address", "12 Lake Road"}, {"pincode", "560001"}});
  ASSERT_TRUE(openedCard());
  ASSERT_EQ(server.requestsTo("/api/post/purchaseapiv5").size(), 1u);
  const auto saved = server.requestsTo("/api/post/savepaymentaddressdetails");
  ASSERT_EQ(saved.size(), 1u);
  const auto order = server.requestsTo("/api/post/createorderv2");
  ASSERT_EQ(order.size(), 1u);
  // This id has to come back in the gateway's notes below, which ties the saved address, the order
  // and the payment together.
  const std::string addressId = order[0].at("address_id");
  EXPECT_FALSE(addressId.empty());
  EXPECT_EQ(order[0].at("coupon_code"), "SAVE10");

  const Json& options = gateways.card->opened.at(0);
  std::vector<std::string> keys;
  for (const auto& [key, value] : options.items()) keys.push_back(key);
  // The names are compared in the order they were put in, which is not alphabetical, so moving or
  // adding an option fails here too.
  EXPECT_EQ(keys, (std::vector<std::string>{"order_id", "key", "name", "description", "currency", "amount", "prefill",
                                            "payment_capture", "notes"}));
  EXPECT_EQ(options["amount"], "999") << "the request's amount as held";
  EXPECT_EQ(options["key"], "rzp_test_sampleKey00001");
  EXPECT_EQ(options["prefill"]["contact"], user.phone);
  // rfind from position 0 asks whether the text starts this way; what follows the state mark is
  // left open.
  EXPECT_EQ(options["description"].get<std::string>().rfind("Buying a Course : Physics&&state=", 0), 0u);
  EXPECT_EQ(options["notes"]["address_id"], addressId);
  EXPECT_EQ(options["notes"]["coupon_code"], "SAVE10");
  // Starts at the count taken before the checkout, so that only its own lines are searched for the
  // key, the mail and the phone number.
  for (std::size_t i = logsBefore; i < logs.size(); ++i) {
    const std::string& line = logs[i];
    EXPECT_EQ(line.find("rzp_test_sampleKey00001"), std::string::npos) << line;
    EXPECT_EQ(line.find(user.email), std::string::npos) << line;
    EXPECT_EQ(line.find(user.phone), std::string::npos) << line;
  }

  gateways.card->succeed();
  EXPECT_TRUE(home());
  EXPECT_FALSE(wait(storage::LocalRepo().getDiscountModel())) << "the coupon goes with the payment";
}

TEST_F(CheckoutTest, InTheMembershipEditionAPaidOrderEndsOnTheCongratulationsAloneThenOnTheHome) {
  // Set before the checkout opens, as the flavour is what turns the end of a paid order from the
  // home page to the congratulations.
  config().flavor = flavorAt(247);
  checkout(course());
  ASSERT_TRUE(openedCard());
  gateways.card->succeed();
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(engine::find::byType<OstravellePostPaymentCongratulationsScreen>()); }));
  tester->pumpAndSettle();
  EXPECT_EQ(tester->navigator().routes().size(), 1u) << "the stack is cleared";
  EXPECT_TRUE(tester->exists(engine::find::byType<OstravellePostPaymentCongratulationsScreen>()));
  EXPECT_FALSE(tester->exists(engine::find::byType<Home>()));
  // Nothing is tapped: the congratulations give way to the home by time alone, and this lets that
  // delay pass.
  tester->pump(std::chrono::milliseconds(2100));
  EXPECT_TRUE(home());
}

TEST_F(CheckoutTest, ASubscriptionIsCheckedOutWithoutAnOrderIdAndWithoutAnAddressWhenNoneWasGiven) {
  auto request = course();
  // The book is selected, so the missing address is the one reason left for saving nothing.
  request.isBookSelected = true;
  request.subscriptionPlan = models::SubscriptionPlan{.id = "9", .rzpPlanId = "plan_A", .price = "499"};
  checkout(request);
  ASSERT_TRUE(openedCard());
  EXPECT_TRUE(server.requestsTo("/api/post/savepaymentaddressdetails").empty()) << "an empty address is not saved";
  // The server's request leaves the address field out altogether, while the gateway's notes below
  // keep the key with an empty value.
  EXPECT_EQ(server.requestsTo("/api/post/createSubscriptionForPayment").at(0).count("address_id"), 0u);
  const Json& options = gateways.card->opened.at(0);
  EXPECT_FALSE(options.contains("order_id"));
  EXPECT_EQ(options["subscription_id"], "sub_1");
  EXPECT_EQ(options["notes"]["subscription_id"], "sub_1");
  EXPECT_EQ(options["notes"]["subscription_plan_id"], "plan_A");
  EXPECT_EQ(options["notes"]["address_id"], "");
  EXPECT_FALSE(options["notes"].contains("coupon_code")) << "no coupon was stored";
}

TEST_F(CheckoutTest, APaidCourseThatConnectsToTelegramOpensItsInviteInsteadOfTheHome) {
  // Both kinds of course take the same way, and the dialog gets the kind as its code: 1 for a
  // course, 10 for a folder course.
  for (const auto& [kind, code] : {std::pair{PaymentItemType::course, "1"}, std::pair{PaymentItemType::folderCourse, "10"}}) {
    SCOPED_TRACE(code);
    auto request = course();
    request.itemType = kind;
    request.showTelegramDialog = true;
    checkout(request);
    ASSERT_TRUE(openedCard());
    gateways.card->succeed();
    ASSERT_TRUE(pumpUntil([&] { return tester->exists(engine::find::byType<PostPaymentTelegramLinkDialog>()); })) << tester->dumpTree();
    const auto& invite = static_cast<const PostPaymentTelegramLinkDialog&>(tester->element(engine::find::byType<PostPaymentTelegramLinkDialog>()).view());
    EXPECT_EQ(invite.itemId, "12");
    EXPECT_EQ(invite.itemType, code);
    // Settling first lets a home page that was pushed along with the dialog show itself before the
    // check.
    tester->pumpAndSettle();
    EXPECT_FALSE(tester->exists(engine::find::byType<Home>())) << "the checkout leaves the leading on to the dialog";
  }
}

TEST_F(CheckoutTest, AFailedCardPaymentCancelsTheOrderAndAWalletOnlyShowsTheDialog) {
  checkout(course());
  ASSERT_TRUE(openedCard());
  gateways.card->fail();
  EXPECT_TRUE(failedDialog());
  EXPECT_FALSE(stillOpen());
  // Orders are numbered as this test makes them: the failed payment is order_1, the wallet's is
  // order_2 and the refused checkout's is order_3.
  EXPECT_TRUE(cancelled("order_1"));

  tester->tap(engine::find::text("OK"));
  tester->pumpAndSettle();
  // openedCard only asks whether the list has an entry, so the first checkout is removed or the
  // next wait would end at once.
  gateways.card->opened.clear();
  tester->tap(engine::find::text("open"));
  tester->pumpAndSettle();
  ASSERT_TRUE(openedCard());
  gateways.card->wallet();
  EXPECT_TRUE(failedDialog());
  // A request that never comes cannot be waited for, so a second is left for a late cancel to
  // arrive before the log is read.
  tester->pump(std::chrono::seconds(1));
  EXPECT_TRUE(server.requestsTo("/api/payments/orders/order_2/cancel").empty()) << "a wallet payment is not cancelled";

  // A checkout that cannot be shown fails the payment rather than leave an empty page.
  tester->tap(engine::find::text("OK"));
  tester->pumpAndSettle();
  gateways.card->refuse = true;
  tester->tap(engine::find::text("open"));
  EXPECT_TRUE(failedDialog());
  EXPECT_TRUE(cancelled("order_3"));
}

TEST_F(CheckoutTest, TheWebCheckoutNeedsItsSessionAndSucceedsOnlyOnceTheOrderIsPaid) {
  useGateway(PaymentGateway::cashfree);
  checkout(course());
  ASSERT_TRUE(pumpUntil([&] { return !gateways.web->sessions.empty(); }));
  EXPECT_EQ(gateways.web->sessions[0].environment, "PRODUCTION");
  EXPECT_EQ(gateways.web->themes[0].navigationBarBackgroundColor, "#FF6B6C");
  EXPECT_EQ(server.requestsTo("/api/post/createorderv2").at(0).at("gatewayType"), "cashfree");

  // Still pending when the checkout says it is done: the failure path.
  gateways.web->verify();
  EXPECT_TRUE(failedDialog());
  EXPECT_TRUE(cancelled("order_1"));
  tester->tap(engine::find::text("OK"));
  tester->pumpAndSettle();

  // Paid on the gateway's page: success.
  tester->tap(engine::find::text("open"));
  // Sessions are not cleared between the two checkouts, so the second is awaited by its count. On
  // a timeout the message lists the texts on screen.
  ASSERT_TRUE(pumpUntil([&] { return gateways.web->sessions.size() == 2; })) << [&] {
    std::string all;
    for (const auto& shown : tester->visibleTexts()) all += "|" + shown;
    return all;
  }();
  httplib::Client page("127.0.0.1", server.port());
  // Plays the payer's part on the gateway's page, which marks order_2 as paid on the server. The
  // client does not follow redirects by default, so it sees the 303 itself.
  ASSERT_EQ(page.Post("/checkout/complete", "order_id=order_2&outcome=success", "application/x-www-form-urlencoded")->status, 303);
  gateways.web->verify();
  EXPECT_TRUE(home());
  EXPECT_TRUE(server.requestsTo("/api/payments/orders/order_2/cancel").empty());
}

TEST_F(CheckoutTest, AWebOrderWithoutASessionClosesWithoutCancellingAnything) {
  useGateway(PaymentGateway::cashfree);
  // The reply looks like a good order with its id and gateway, and lacks only the session the web
  // checkout needs.
  server.faults().set("/api/post/createorderv2",
                      {devserver::FaultKind::GivenBody, 200, "", R"({"status": 200, "order_id": "order_x", "gateway": "cashfree"})"});
  checkout(course());
  EXPECT_TRUE(waitFor("Payment ID is missing."));
  EXPECT_FALSE(stillOpen());
  EXPECT_TRUE(gateways.web->sessions.empty());
  tester->pump(std::chrono::seconds(1));
  EXPECT_TRUE(server.requestsTo("/api/payments/orders/order_x/cancel").empty());
  // Not even the order's status is asked for: the checkout stops before the gateway and so has
  // nothing to settle.
  EXPECT_TRUE(server.requestsTo("/api/payments/orders/order_x/status").empty());
}

TEST_F(CheckoutTest, ABlocErrorIsShownAndClosesTheCheckout) {
  // Recording the purchase is the first request, so its failure has to keep both the order and the
  // gateway from being reached.
  server.faults().set("/api/post/purchaseapiv5", {devserver::FaultKind::Envelope, 500, "down"});
  checkout(course());
  EXPECT_TRUE(waitFor("down")) << "the bloc's error in a snack bar";
  EXPECT_FALSE(stillOpen());
  EXPECT_TRUE(gateways.card->opened.empty());
  EXPECT_TRUE(server.requestsTo("/api/post/createorderv2").empty());
}

TEST_F(CheckoutTest, AFreePurchaseEnrolsAndLeadsHome) {
  // The request still carries the amount 999; the flag alone picks the free way.
  checkout(course(), Json::object(), true);
  EXPECT_TRUE(home());
  EXPECT_EQ(server.requestsTo("/api/post/add_free_purchase").size(), 1u);
  EXPECT_TRUE(server.requestsTo("/api/post/purchaseapiv5").empty());
}

}  // namespace
}  // namespace app
