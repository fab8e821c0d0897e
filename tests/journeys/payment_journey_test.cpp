// A student buys a course from its card: the payment sheet, the gateway's checkout page, the
// course's Telegram invite and home again, or the failure dialog with the order cancelled.
#include <httplib.h>

#include <optional>

#include "tests/journeys/course_buy_button.h"

namespace journeys {
namespace {

constexpr const char* kCourse = "Foundation Maths Batch";
constexpr const char* kOtherCourse = "Olympiad Practice Papers";  // offers its study material first

class PaymentJourney : public CourseBuyJourney {
 protected:
  void openPaymentSheet() {
    clickBuyNowOf(kCourse);
    waitFor(text("Pay Online"));
    shot("payment-sheet");
  }

  // The course's name on its card in My Courses, after the sample's own courses; cards further
  // down are drawn as the list scrolls to them.
  Shown inMyCourses() {
    click(text("My Courses"));
    waitFor(text("Chemistry Notes"));
    for (int turn = 0; turn < 20 && !appears(text(kCourse), 500); ++turn) {
      display().wheel(windowRect().center(), -1);
      settle(2'000);
    }
    const Shown name = reveal(text(kCourse));
    shot("my-courses");
    return name;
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

  // The bought course has no "Buy Now" any more: another one fails on the checkout page.
  clickBuyNowOf(kOtherCourse);
  click(text("Skip"));
  waitFor(text("Pay Online"));
  payOnTheCheckoutPage(1);  // Failure
  waitFor(text("Oops.. Payment Unsuccessful"));
  shot("payment-failed");
  EXPECT_TRUE(pollUntil([&] { return requestsTo("/api/payments/orders/order_2/cancel").size() == 1; }))
      << "the failed order is cancelled";
  click(text("OK"));
  waitUntilGone(text("Oops.. Payment Unsuccessful"));
}

// The sheet's total is what the checkout asks for; the success says what was bought and where,
// and the course is the student's in My Courses and Purchases, also once the back-end restarted.
TEST_F(PaymentJourney, ACourseBoughtWithACouponCostsTheSheetsTotalOpensAndStaysBoughtAcrossARestart) {
  keepBackendData();
  signIn();
  openPaymentSheet();
  click(text("  Apply Coupon  "));
  enterInField(ofType("TextField"), "SAVE10");
  click(text("Apply"));
  waitFor(text("Coupon Applied Successfully - Flat ₹50.0 off ! "));
  waitFor(text("₹ 4949.0"));
  shot("payment-sheet-with-coupon");
  payOnTheCheckoutPage(0);  // Success
  waitFor(text("Transaction Successful: Foundation Maths Batch is yours. Find it in My Courses."));
  shot("payment-done");
  const json charged = requestsTo("/checkout/pay");
  ASSERT_EQ(charged.size(), 1u);
  EXPECT_EQ(charged[0].value("amount", ""), "4949.0") << "the sheet's total";
  EXPECT_EQ(charged[0].value("description", "").rfind("Buying a Course : Foundation Maths Batch", 0), 0u);
  waitFor(text("Join"));
  click(icon("close"));
  waitFor(ofType("Dashboard"));

  Shown name = inMyCourses();
  // Its button, the first below its name, scrolled clear of the bottom bar.
  std::optional<Shown> view;
  for (int turn = 0; turn < 10 && !view; ++turn) {
    for (const auto& button : findAll(text("View Course")))
      if (button.reachable && button.screen.top() > name.screen.top() && (!view || button.screen.top() < view->screen.top())) view = button;
    if (!view) {
      display().wheel(name.centre(), -1);
      settle(2'000);
      name = waitFor(text(kCourse));
    }
  }
  if (!view) fail("the bought course's \"View Course\" cannot be reached");
  clickOn(*view);
  waitFor(text("Physical Chemistry"));
  shot("bought-course-open");
  key("Escape");
  waitFor(text("Chemistry Notes"));  // back on My Courses

  auto inPurchases = [&] {
    click(withKey("home-drawer-button"));
    click(withKey("drawer-Purchases"));
    waitFor(text("Class 10 Board Booster"));
    // Bought here, it comes last, after the sample's purchases.
    auto shownWhole = [&] {
      for (const auto& found : findAll(text(kCourse)))
        if (found.reachable && windowRect().contains(found.screen)) return true;
      return false;
    };
    for (int turn = 0; turn < 40 && !shownWhole(); ++turn) {
      display().wheel(windowRect().center(), -1);
      settle(1'000);
    }
    waitFor(text(kCourse));
    shot("purchases");
    key("Escape");
    waitFor(ofType("NavDrawer"));
    key("Escape");
    waitUntilGone(ofType("NavDrawer"));
  };
  inPurchases();

  stopDevserver();
  startDevserver();
  inPurchases();
  inMyCourses();
}

// The QR code is paid on the devserver's side, as a phone would after scanning it: the screen's
// poll sees it, says what was bought and the course is the student's.
TEST_F(PaymentJourney, ACourseIsPaidByQrCodeAndIsTheStudents) {
  signIn();
  openPaymentSheet();
  click(text("Scan Qr"));
  waitFor(ofType("Image"));
  waitFor(containing("04:5"));  // the countdown runs once there is a picture to scan
  shot("qr-code");
  const json created = requestsTo("/api/post/createQRCodeForPayment");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].value("amount", ""), "4999.0") << "the sheet's total";
  // The first thing this back-end numbers is this code.
  const std::string root = backend();
  const int port = std::stoi(root.substr(root.rfind(':') + 1));
  ASSERT_EQ(httplib::Client("127.0.0.1", port).Post("/checkout/qr/qr_1")->status, 200);
  waitFor(text("Payment successful: Foundation Maths Batch is yours. Find it in My Courses."));
  waitFor(ofType("Dashboard"));
  inMyCourses();
  shot("qr-bought");
}

}  // namespace
}  // namespace journeys
