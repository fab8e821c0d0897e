// A student buys a course from its card: the payment sheet, the gateway's checkout page, the
// course's Telegram invite and home again, or the failure dialog with the order cancelled.
#include "tests/journeys/course_buy_button.h"

namespace journeys {
namespace {

constexpr const char* kCourse = "Foundation Maths Batch";

class PaymentJourney : public CourseBuyJourney {
 protected:
  void openPaymentSheet() {
    clickBuyNowOf(kCourse);
    waitFor(text("Pay Online"));
    shot("payment-sheet");
  }
};

TEST_F(PaymentJourney, AStudentPaysForACourseOnTheCheckoutPageAndAFailedPaymentIsCancelled) {
  signIn();
  openPaymentSheet();
  payOnTheCheckoutPage(0);  // Success
  // The course connects its buyers to Telegram: its invite has no link at the first request,
  // five seconds in, and has one at the second, five seconds later.
  waitFor(text("Generating telegram link..."));
  shot("telegram-invite-waiting");
  waitFor(text("https://t.me/+brightfen-1-101-2"));
  waitFor(text("Join"));
  shot("telegram-invite");
  const json invites = requestsTo("/api/telegram/fetchTelegramLink");
  ASSERT_EQ(invites.size(), 2u);
  EXPECT_EQ(invites[0].value("item_id", ""), "101");
  EXPECT_EQ(invites[1].value("item_type", ""), "1");
  click(icon("close"));
  waitFor(ofType("Dashboard"));
  shot("home-after-payment");
  const json orders = requestsTo("/api/post/createorderv2");
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].value("itemid", ""), "101");
  EXPECT_EQ(orders[0].value("itemtype", ""), "1");
  const json completed = requestsTo("/checkout/complete");
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0].value("outcome", ""), "success");
  EXPECT_TRUE(requestsTo("/api/payments/orders/order_1/cancel").empty());

  openPaymentSheet();
  payOnTheCheckoutPage(1);  // Failure
  waitFor(text("Oops.. Payment Unsuccessful"));
  shot("payment-failed");
  EXPECT_TRUE(pollUntil([&] { return requestsTo("/api/payments/orders/order_2/cancel").size() == 1; }))
      << "the failed order is cancelled";
  click(text("OK"));
  waitUntilGone(text("Oops.. Payment Unsuccessful"));
}

}  // namespace
}  // namespace journeys
