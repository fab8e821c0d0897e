/*
 * Checks the QR payment screen's timers, messages and ways of ending, headless on the fake clock.
 * Usually openQr shows the screen, pictureArrives starts the countdown and the polling, and pump
 * with a duration moves both on. Requests to the devserver take real time, so their effects are
 * awaited with pumpUntil or waitFor, which leave the fake clock where it is. What the server
 * counted and what is left in storage and configuration show how the screen behaved.
 */
#include "app/screens/payments/qr_code_payment_screen.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "app/blocs/qr_code_payment/qr_code_payment_bloc.h"
#include "app/models/json.h"
#include "app/ui/state_views.h"
#include "app/models/payments/discount_data_model.h"
#include "app/storage/store_keys.h"
#include "tests/app/screens/profile/profile_fixture.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using models::Json;

// The helpers build on open() of the base fixture, which makes a new tester with the whole app
// each time, while the server and its request counts carry on.
class QRCodePaymentScreenTest : public testing::ProfileFixture {
 protected:
  void openQr() {
    models::CommonPaymentModel request{.itemId = "12", .itemType = PaymentItemType::course, .title = "Physics", .amount = "999"};
    open(std::make_shared<QRCodePaymentScreen>(request, models::JsonValue(Json::object())));
  }

  // The picture has arrived, as the backend reports it.
  void pictureArrives() {
    // The widget is there before its picture is, so the test waits for the widget and then calls
    // its onLoaded itself. That fixes the moment from which the seconds are counted, whatever a
    // download would take.
    ASSERT_TRUE(pumpUntil([&] { return tester->exists(engine::find::byType<engine::Image>()); }));
    auto& image = dynamic_cast<const engine::Image&>(tester->element(engine::find::byType<engine::Image>()).view());
    ASSERT_TRUE(image.onLoaded);
    image.onLoaded();
    tester->pump();  // the frame after which the timers start
    tester->pump();
  }

  // Runs the countdown down to nothing left, then the tick that ends it.
  void runOut() {
    // The limit of 300 steps is the full five minutes, so the loop ends even if "00:00" never
    // shows. Called with 10 s already gone, it stops after 290 steps.
    for (int second = 0; second < 300 && !shows("00:00"); ++second) tester->pump(1s);
    tester->pump(1s);
  }

  // Counted at the server, so a poll shows up here only once its request has arrived, somewhat
  // after the pump that set it off.
  std::size_t polls() const { return server.requestsTo("/api/get/checkPaymentStatusForQRCode").size(); }
  // Settles first, so that a page still moving out counts as gone.
  bool onScreen() {
    tester->pumpAndSettle();
    return tester->exists(engine::find::byType<QRCodePaymentScreen>());
  }
};

TEST_F(QRCodePaymentScreenTest, TheCountdownRunsFiveMinutesWithAPollEveryFiveSeconds) {
  openQr();
  pictureArrives();
  EXPECT_TRUE(shows("05:00"));
  tester->pump(1s);
  EXPECT_TRUE(shows("04:59"));
  EXPECT_EQ(polls(), 0u);
  tester->pump(4s);
  EXPECT_TRUE(pumpUntil([&] { return polls() == 1; })) << "the first poll 5 s after the picture";
  tester->pump(5s);
  EXPECT_TRUE(pumpUntil([&] { return polls() == 2; }));

  // 1 + 4 + 5 = 10 s have passed, so the loop adds 290 steps and ends at 300 s. The screen is
  // still open at "00:00"; the one tick after it closes the screen.
  for (int second = 10; second < 300; ++second) tester->pump(1s);
  EXPECT_TRUE(shows("00:00"));
  EXPECT_TRUE(onScreen());
  tester->pump(1s);
  EXPECT_TRUE(waitFor("Session expired. Please try again!")) << "about 301 s after the picture";
  EXPECT_FALSE(onScreen());
}

TEST_F(QRCodePaymentScreenTest, AnEmptyCodeSaysSoAndStartsNoTimer) {
  // The code is a single blank and not an empty string, so the test also holds the screen to
  // treating blank text as no code.
  server.faults().set("/api/post/createQRCodeForPayment",
                      {devserver::FaultKind::GivenBody, 200, "", R"({"status": 200, "data": {"qr_code": " ", "id": "qr_9"}})"});
  openQr();
  ASSERT_TRUE(waitFor("Unable to generate QR code at the moment.\nPlease try using other payment methods."));
  // With running timers, 10 s would have brought the display to 04:50 and two polls to the server.
  tester->pump(10s);
  EXPECT_TRUE(shows("05:00"));
  tester->pump(1s);
  EXPECT_EQ(polls(), 0u);
}

TEST_F(QRCodePaymentScreenTest, APictureThatCannotBeHadSaysSoStartsNoCountdownAndRetriesWithANewCode) {
  server.faults().set("/api/post/createQRCodeForPayment",
                      {devserver::FaultKind::GivenBody, 200, "",
                       R"({"status": 200, "data": {"qr_code": ")" + server.rootUrl() + R"(files/no-such-picture", "id": "qr_9"}})"});
  openQr();
  ASSERT_TRUE(waitFor("The QR code could not be loaded."));
  EXPECT_FALSE(tester->exists(engine::find::byType<Loading>())) << "no spinner over a picture that will not come";
  tester->pump(10s);
  EXPECT_TRUE(shows("05:00"));
  EXPECT_EQ(polls(), 0u);

  tester->tap(engine::find::text("Retry"));
  EXPECT_TRUE(pumpUntil([&] { return server.requestsTo("/api/post/createQRCodeForPayment").size() == 2; })) << "a new code";
  EXPECT_TRUE(waitFor("The QR code could not be loaded."));
}

TEST_F(QRCodePaymentScreenTest, FailingChecksAreSaidAndTheEndSaysTheStateIsUnknown) {
  openQr();
  pictureArrives();
  // Set only after the picture has arrived; the poll due at 5 s is the first to meet it. The one
  // at 10 s gets a proper answer again and takes the notice away.
  server.faults().set("/api/get/checkPaymentStatusForQRCode", {devserver::FaultKind::Envelope, 500, "down"});
  tester->pump(5s);
  EXPECT_TRUE(waitFor("The payment cannot be checked right now. If you have paid, it will show in Purchases."));
  server.faults().clear("/api/get/checkPaymentStatusForQRCode");
  tester->pump(5s);
  EXPECT_TRUE(pumpUntil([&] { return !shows("The payment cannot be checked right now. If you have paid, it will show in Purchases."); }))
      << "a check that answers again clears it";
  EXPECT_TRUE(onScreen());

  // The checks have to be failing when the time runs out: the closing message then warns against
  // paying twice, where answered checks would lead to "Session expired".
  server.faults().set("/api/get/checkPaymentStatusForQRCode", {devserver::FaultKind::Envelope, 500, "down"});
  runOut();
  EXPECT_TRUE(waitFor("The payment could not be checked: look in Purchases before paying again."));
  EXPECT_FALSE(shows("Session expired. Please try again!"));
  EXPECT_FALSE(onScreen());
}

TEST_F(QRCodePaymentScreenTest, ALateAnswerForAnEarlierCodeDoesNotSettleANewOne) {
  openQr();
  pictureArrives();
  tester->pageBack();
  tester->pumpAndSettle();
  openQr();
  pictureArrives();
  ASSERT_EQ(server.requestsTo("/api/post/createQRCodeForPayment").size(), 2u);
  // Marks the first code as paid at the devserver. The event below then asks the second screen's
  // bloc about that old code, which stands in for an answer that comes late.
  httplib::Client("127.0.0.1", server.port()).Post("/checkout/qr/qr_1");
  tester->element(engine::find::byType<QRCodePaymentScreen>()).read<QRCodePaymentBloc>().add(CheckQRPaymentPaymentEvent{"qr_1"});
  tester->pump();
  EXPECT_TRUE(pumpUntil([&] { return polls() == 1; }));
  tester->pumpAndSettle();
  EXPECT_TRUE(onScreen()) << "the first code's payment is not this one's";
  EXPECT_FALSE(shows("Payment successful: Physics is yours. Find it in My Courses."));
}

TEST_F(QRCodePaymentScreenTest, LeavingStopsBothTimersAndDropsTheCoupon) {
  storage::LocalRepo().setDiscountModel(models::DiscountDataModel::fromJson(Json{{"coupon_code", "SAVE10"}, {"expiry_date", "2030-01-01"}}));
  openQr();
  pictureArrives();
  tester->pageBack();
  tester->pumpAndSettle();
  EXPECT_FALSE(onScreen());
  // Polls would have been due at 5 s and 10 s, so a timer that outlived the page would show in the
  // count.
  tester->pump(10s);
  tester->pump(1s);
  EXPECT_EQ(polls(), 0u);
  EXPECT_FALSE(wait(storage::LocalRepo().getDiscountModel()));
}

TEST_F(QRCodePaymentScreenTest, APaidCodeLeadsHomeFromTheOwnBaseWithTheCartDone) {
  // The cart, and below it the linked course id, are put in place beforehand so that their absence
  // at the end proves the success path cleared them.
  wait(storage::LocalRepo::sharedPreferences().set(storage::keys::kCart, std::string(R"({"items": []})")));
  config().currentLinkedCourseId = "77";  // left over from a linked course's pages
  openQr();
  pictureArrives();
  const std::string id = server.requestsTo("/api/post/createQRCodeForPayment").empty() ? "" : "qr_1";
  // Paid before the clock moves, so the first poll, due at 5 s, already finds the payment.
  httplib::Client("127.0.0.1", server.port()).Post("/checkout/qr/" + id);
  tester->pump(5s);
  EXPECT_TRUE(waitFor("Payment successful: Physics is yours. Find it in My Courses."));
  EXPECT_FALSE(onScreen());
  EXPECT_FALSE(config().currentLinkedCourseId) << "the own base restored";
  EXPECT_FALSE(wait(storage::LocalRepo::sharedPreferences().getText(storage::keys::kCart)));
}

}  // namespace
}  // namespace app
