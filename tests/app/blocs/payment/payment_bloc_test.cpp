/*
 * Checks what the payment bloc sends for orders, coupons, credits and free enrolment, and which
 * states it answers with. Requests are seen from two sides: server.requestsTo gives the fields
 * that arrived, and the captured log gives the address and the order of the fields. Coupons and
 * credits also depend on local storage, which the tests fill before an event and read again after
 * it. Where a case must start from a fresh state, it builds another PaymentBloc over the same
 * network helper and store, so stored data and the server's list of requests carry over.
 */
#include "app/blocs/payment/payment_bloc.h"

#include <gtest/gtest.h>

#include "app/helpers/logging.h"
#include "app/models/catalogue/carried_value.h"
#include "app/storage/store_keys.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"

namespace app {
namespace {

using models::CommonPaymentModel;
using models::Json;

class PaymentBlocTest : public testing::DashboardFixture {
 protected:
  // The sink is attached after the base fixture is ready and detached before the base is torn
  // down. It writes through this into logs, so it must not outlive the test object.
  void SetUp() override {
    DashboardFixture::SetUp();
    setLogSink([this](const std::string& line) { logs.push_back(line); });
  }
  void TearDown() override {
    setLogSink({});
    DashboardFixture::TearDown();
  }

  // The smallest request the tests need; they copy it and set a plan, credits or a book on the
  // copy.
  static CommonPaymentModel course() {
    return CommonPaymentModel{.itemId = "12", .itemType = PaymentItemType::course, .title = "Physics", .amount = "999"};
  }

  // The logged body of the last call to `path`.
  std::string loggedCall(const std::string& path) const {
    // Searches from the newest line back, and a line must hold both the call mark and the path, so
    // other lines that mention the path are passed over.
    for (auto line = logs.rbegin(); line != logs.rend(); ++line)
      if (line->find("API Called") != std::string::npos && line->find(path) != std::string::npos) return *line;
    // The empty result makes the caller's find return npos, so a missing call shows up as that
    // caller's failed assertion.
    return "";
  }

  // Credits are kept as text, so a test can also store a value that is no number. Waiting here
  // ensures that the profile is written before a bloc reads it.
  void storeCredits(std::string credits) {
    models::UserProfile profile;
    profile.referCredits = std::move(credits);
    wait(storage::LocalRepo().setUserProfileData(profile));
  }

  PaymentBloc bloc{network};
  std::vector<std::string> logs;
};

TEST_F(PaymentBlocTest, ASubscriptionOrderGoesToTheOwnBaseWithItsFieldsInOrder) {
  auto request = course();
  request.subscriptionPlan = models::SubscriptionPlan{.id = "9", .rzpPlanId = "plan_A", .price = "499"};
  request.referCredits = "40.0";
  // Taken from the alias, because baseUrl is overwritten on the next line and the order is
  // expected at the address the alias holds.
  const std::string ownBase = config().baseUrlAlias;
  config().baseUrl = server.rootUrl() + "partner/api/";  // a linked course's base in use

  auto states = statesUntil(bloc, seen<IndividualOrderCreated>(), CreateIndividualOrder{request, "41"});
  const auto order = ofKind<IndividualOrderCreated>(states).at(0);
  EXPECT_EQ(order.order.subscriptionId, "sub_1");
  EXPECT_EQ(order.addressId, "41");
  const auto sent = server.requestsTo("/api/post/createSubscriptionForPayment");
  ASSERT_EQ(sent.size(), 1u) << "on the own base";
  // The plan goes out under its rzpPlanId, "plan_A", and not under its id "9". The checks that
  // follow show what is sent for values the request leaves unset: an empty coupon, "0" for the
  // test pass and "-1" for the pricing plan.
  EXPECT_EQ(sent[0].at("subscription_plan_id"), "plan_A");
  EXPECT_EQ(sent[0].at("coupon_code"), "");
  EXPECT_EQ(sent[0].at("test_pass_mandatory"), "0");
  EXPECT_EQ(sent[0].at("pricing_plan_id"), "-1");
  EXPECT_EQ(sent[0].count("amount"), 0u) << "the back-end prices the order";

  const std::string logged = loggedCall("post/createSubscriptionForPayment");
  ASSERT_NE(logged.find(ownBase), std::string::npos) << logged;
  // Each search starts where the previous key was found, so a key that comes too early is not
  // found again and fails the assertion. The quotes make whole keys match, and further fields in
  // between are tolerated.
  std::size_t at = 0;
  for (const char* key : {"gatewayType", "currency", "refer_credits", "userid", "itemid", "itemtype", "coupon_code", "address_id",
                          "is_studymaterial_selected", "is_book_selected", "upsell_items", "installment_no", "pricing_plan_id",
                          "hollivast_teacher_id", "is_extended", "is_testpass_selected", "test_pass_mandatory", "subscription_plan_id"}) {
    const auto found = logged.find("\"" + std::string(key) + "\"", at);
    ASSERT_NE(found, std::string::npos) << key << " missing or out of order in " << logged;
    at = found;
  }

  // Without a plan: the plain order, without the plan's field.
  statesUntil(bloc, seen<IndividualOrderCreated>(), CreateIndividualOrder{course(), std::nullopt});
  const auto plain = server.requestsTo("/api/post/createorderv2");
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].count("subscription_plan_id") + plain[0].count("address_id"), 0u);
}

TEST_F(PaymentBlocTest, ACodeIsSentUpperCasedAndTrimmedAndAnUnknownOneIsRefused) {
  // The spaces and lower case are deliberate input: " abc10 " must reach the server as "ABC10".
  auto states = statesUntil(bloc, seen<DiscountFailed>(), ApplyDiscount{" abc10 ", "1", "12", "", ""});
  EXPECT_EQ(ofKind<DiscountFailed>(states).at(0).message, "Invalid Coupon");
  const auto sent = server.requestsTo("/api/get/discount_coupon");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].at("coupon_code"), "ABC10");
  EXPECT_EQ(sent[0].at("user_id"), "101");
  EXPECT_EQ(sent[0].count("pricing_plan_id") + sent[0].count("installment_no"), 0u) << "left out when empty";

  // The same event with its last two values filled in now sends them, and the installments "2,3"
  // travel as one text, not split. A coupon that is accepted is also written to local storage.
  states = statesUntil(bloc, seen<DiscountApplied>(), ApplyDiscount{"save10", "1", "12", "4", "2,3"});
  EXPECT_EQ(models::textForm(ofKind<DiscountApplied>(states).at(0).coupon.couponCode), "SAVE10");
  EXPECT_EQ(server.requestsTo("/api/get/discount_coupon").back().at("installment_no"), "2,3");
  auto stored = wait(storage::LocalRepo().getDiscountModel());
  ASSERT_TRUE(stored);
  EXPECT_EQ(models::textForm(stored->couponCode), "SAVE10");

  // Any other failure is no refusal: the sheet shows nothing, and the stored coupon stays.
  server.faults().set("/api/get/discount_coupon", {devserver::FaultKind::Envelope, 500, "down"});
  states = statesUntil(bloc, seen<DiscountError>(), ApplyDiscount{"FLAT100", "1", "12", "", ""});
  // rfind from position 0 works as a starts-with test. This error carries the technical request
  // text, unlike the short refusal in DiscountFailed.
  EXPECT_EQ(ofKind<DiscountError>(states).at(0).message.rfind("Request : => ", 0), 0u);
  EXPECT_TRUE(wait(storage::LocalRepo().getDiscountModel()));
}

TEST_F(PaymentBlocTest, CreditsLeaveAtLeastTenToPay) {
  struct Case {
    std::string credits;
    double amount;
    std::optional<CreditsApplied> applied;  // none: InsufficientCredits
  };
  // CreditsApplied holds what is left to pay and then the credits used. On 500 all 100 credits go
  // in and 400 remains; on 60 only 50 can be used so that 10 remains; on 10 there is no room for
  // credits at all. Having no credits ends the same way.
  const Case cases[] = {{"100", 500, CreditsApplied{400, 100}},
                        {"100", 60, CreditsApplied{10, 50}},
                        {"100", 10, std::nullopt},
                        {"0", 500, std::nullopt}};
  for (const auto& c : cases) {
    storeCredits(c.credits);
    PaymentBloc fresh{network};
    // Accepts either outcome, so a wrong one ends the wait and is reported by the expectation
    // below with its credits and amount.
    auto done = [](const auto& states) { return !ofKind<CreditsApplied>(states).empty() || !ofKind<InsufficientCredits>(states).empty(); };
    auto states = statesUntil(fresh, done, ApplyCredits{c.amount});
    if (c.applied)
      EXPECT_EQ(ofKind<CreditsApplied>(states), std::vector{*c.applied}) << c.credits << " on " << c.amount;
    else
      EXPECT_EQ(ofKind<InsufficientCredits>(states).size(), 1u) << c.credits << " on " << c.amount;
  }
  storeCredits("lots");
  PaymentBloc refused{network};
  EXPECT_EQ(ofKind<PaymentError>(statesUntil(refused, seen<PaymentError>(), ApplyCredits{500})).size(), 1u)
      << "credits that are no whole number";
}

TEST_F(PaymentBlocTest, AFeaturedCouponAppliesOnceAndIsThenGone) {
  const auto featured = models::DiscountDataModel::fromJson(Json{{"coupon_code", "FLAT100"}, {"expiry_date", "2030-12-31"}});
  // Stored under item id "12", the same id that the event passes, as that is how the coupon is
  // found.
  ASSERT_TRUE(wait(storage::LocalRepo::setAppliedCoupon("12", featured)));
  auto states = statesUntil(bloc, seen<DiscountApplied>(), CheckPreAppliedCoupons{"1", "12", "", ""});
  EXPECT_EQ(server.requestsTo("/api/get/discount_coupon").at(0).at("coupon_code"), "FLAT100");
  EXPECT_FALSE(wait(storage::LocalRepo::getAppliedCoupon("12")));

  PaymentBloc second{network};
  // No state change is expected, so there is nothing for statesUntil to wait for. The loop runs,
  // the storage settles, and the loop runs again to deliver what was read; without these steps the
  // bloc would still be in PaymentInitial merely because nothing had happened yet.
  second.add(CheckPreAppliedCoupons{"1", "12", "", ""});
  loop.runUntilIdle();
  wait(storage::LocalRepo::settle());
  loop.runUntilIdle();
  EXPECT_TRUE(std::holds_alternative<PaymentInitial>(second.state()));
  // Still the single request of the first bloc, so the second one sent none.
  EXPECT_EQ(server.requestsTo("/api/get/discount_coupon").size(), 1u);
}

TEST_F(PaymentBlocTest, FreeEnrolmentSavesABooksAddressAndReportsEveryFailureAlike) {
  auto book = course();
  // Selecting the book is what brings the address save into the enrolment.
  book.isBookSelected = true;
  const Json address{{"address", "12 Lake Road"}, {"pincode", "560001"}};
  auto states = statesUntil(bloc, seen<PaymentSuccess>(), BuyForFree{book, std::nullopt, models::JsonValue(address)});
  ASSERT_EQ(server.requestsTo("/api/post/savepaymentaddressdetails").size(), 1u);
  EXPECT_EQ(server.requestsTo("/api/post/savepaymentaddressdetails")[0].count("name"), 1u) << "the student's name is added";
  // Calls the helper directly, with a name already in the address. The address sent through the
  // bloc had none, so the two calls cover both the added name and the kept one.
  wait(NetworkHelper().savePaymentAddress(Json{{"address", "12 Lake Road"}, {"name", "Ravi Rao"}}));
  EXPECT_EQ(server.requestsTo("/api/post/savepaymentaddressdetails").back().at("name"), "Ravi Rao") << "a typed recipient is kept";
  const auto free = server.requestsTo("/api/post/add_free_purchase");
  ASSERT_EQ(free.size(), 1u);
  // Nothing in the event holds an address id, so the one sent here has to come from saving the
  // address first.
  EXPECT_FALSE(free[0].at("address_id").empty());
  EXPECT_EQ(free[0].at("pricing_plan_id"), "-1");
  EXPECT_EQ(free[0].at("coupon_code"), "");

  server.faults().set("/api/post/add_free_purchase", {devserver::FaultKind::Envelope, 500, "down"});
  PaymentBloc failing{network};
  states = statesUntil(failing, seen<PaymentError>(), BuyForFree{course(), std::nullopt, models::JsonValue(Json::object())});
  // The server's own text, "down", is not passed on; the student gets a fixed message instead.
  EXPECT_EQ(ofKind<PaymentError>(states).at(0).message, "Transaction failed, Please try again");
}

}  // namespace
}  // namespace app
