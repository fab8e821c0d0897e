// A student buys a course from its card: the payment sheet, the gateway's checkout page, and
// home again, or the failure dialog with the order cancelled.
#include "tests/journeys/journey_fixture.h"

namespace journeys {
namespace {

constexpr const char* kCourse = "Foundation Maths Batch";

class PaymentJourney : public JourneyFixture {
 protected:
  // From the home's "Courses" tile, through its "All Batches" tab, to the course's payment sheet.
  void openPaymentSheet() {
    click(text("Courses"));
    click(text("All Batches"));
    const Shown course = reveal(text(kCourse));
    // The card's own "Buy Now" is the first below its name.
    std::optional<Shown> buy;
    for (int turn = 0; turn < 10 && !buy; ++turn) {
      for (const auto& button : findAll(text("Buy Now")))
        if (button.reachable && button.screen.top() > course.screen.top()) {
          buy = button;
          break;
        }
      if (!buy) {
        display().wheel(course.centre(), -1);
        settle(2'000);
      }
    }
    if (!buy) fail("the course's \"Buy Now\" cannot be reached");
    clickOn(*buy);
    waitFor(text("Pay Online"));
    shot("payment-sheet");
  }

  // "Pay Online", then the given button of the sample checkout page: Success, Failure and Cancel
  // fill the page's lower three quarters, a quarter each.
  void payOnTheCheckoutPage(int button) {
    click(text("Pay Online"));
    const Shown page = waitFor(ofType("WebView"));
    // The page is drawn once its order has been posted to it.
    const QRect body = page.screen;
    if (!pollUntil([&] { return nonBackgroundFraction(screen(body)) > 0.2; })) fail("the checkout page stays blank");
    shot("checkout-page");
    const int quarter = body.height() / 4;
    clickAt(QPoint(body.center().x(), body.top() + quarter * (button + 1) + quarter / 2));
  }
};

TEST_F(PaymentJourney, AStudentPaysForACourseOnTheCheckoutPageAndAFailedPaymentIsCancelled) {
  signIn();
  openPaymentSheet();
  payOnTheCheckoutPage(0);  // Success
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
