/*
 * Opens the payment sheet and the QR payment screen in a real offscreen window and checks what a
 * user would see there: positions, pixels and the way out. Each test hands openWith an action,
 * which gets the first page's context once the sample student is signed in and "buy" is tapped.
 * From then on the driver taps, types and waits, for up to 20 s where the devserver has to answer
 * first. Faults and network images are set up before openWith, because the screen asks for its
 * code as soon as it opens.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/helpers/page_route.h"
#include "app/helpers/payment_helper.h"
#include "app/screens/payments/qr_code_payment_screen.h"
#include "app/ui/image_builder.h"
#include "app/ui/state_views.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::text;
using models::CommonPaymentModel;

// The payment sheet and the QR payment in the real (offscreen) window, signed in as the sample
// student.
class PaymentWindowTest : public testing::RealWindowFixture {
 protected:
  // The order matters: the root view goes in, the login is made and stored, and only then is "buy"
  // tapped, so the action meets a signed-in student. Both futures are pumped until ready before
  // anything uses their results. The ASSERT macros return from the function they stand in, hence
  // the void return type.
  void openWith(std::function<void(engine::BuildContext&)> action) {
    controller->setRootView(Mirelo(NetworkHelper(), engine::Builder([action](engine::BuildContext& context) -> engine::ViewRef {
                              return engine::Scaffold({.body = engine::Center(engine::TextButton(
                                                           {.onPressed = [&context, action] { action(context); }, .child = engine::Text("buy")}))});
                            })));
    driver = std::make_unique<engine::testing::QtDriver>(*controller);
    auto login = NetworkHelper().userLogin(testing::Json{{"email", "asha@brightfen.test"}, {"password", "asha-pass-1"}});
    ASSERT_TRUE(driver->pumpUntil([&] { return login.isReady(); }));
    auto stored = storage::LocalRepo().setUserData(login.get());
    ASSERT_TRUE(driver->pumpUntil([&] { return stored.isReady(); }));
    ASSERT_TRUE(driver->waitFor(text("buy")));
    driver->tap(text("buy"));
  }

  // The two amounts are chosen to leave a visible tax row: 1180 in total less 1000 without GST
  // gives the 180 that the sheet test looks for.
  static CommonPaymentModel course() {
    CommonPaymentModel request{.itemId = "12", .itemType = PaymentItemType::course, .title = "Physics", .amount = "1180"};
    request.priceWithoutGst = "1000";
    return request;
  }

  void expectInsideWindow(const engine::Finder& finder) {
    // The whole rectangle has to lie in the window, so a widget that the finder finds but that is
    // cut off at an edge still fails.
    EXPECT_TRUE(controller->rect().contains(driver->rectOf(finder))) << finder.description() << " is off the window";
  }

  // Whether the window has pixels close to `color` inside `box`.
  bool drawnIn(QRect box, QColor color) {
    const QImage image = driver->grab();
    // QRect's bottom() and right() are the last row and column inside the box, hence <= in both
    // loops: a box with top 5 and height 10 runs from 5 to 14.
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        // Each channel may differ by up to 39, so softened glyph edges still count. For the red
        // 244, 67, 54 that means red from 205, green 28 to 106 and blue 15 to 93, which neither
        // black nor white text meets.
        if (std::abs(pixel.red() - color.red()) < 40 && std::abs(pixel.green() - color.green()) < 40 &&
            std::abs(pixel.blue() - color.blue()) < 40)
          return true;
      }
    return false;
  }
};

TEST_F(PaymentWindowTest, TheSheetShowsItsRowsAboveItsButtonsAndARefusedCouponInRed) {
  openWith([](engine::BuildContext& context) { PaymentHelper().handlePurchase(context, course()); });
  ASSERT_TRUE(driver->waitFor(text("Pay Online"), std::chrono::seconds(20))) << driver->dumpTree();
  for (const char* shown : {"Physics", "₹ 1000.0", "GST", "₹ 180.0", "₹ 1180.0", "Pay Online", "Scan Qr"}) expectInsideWindow(text(shown));
  EXPECT_LT(driver->rectOf(text("GST")).bottom(), driver->rectOf(text("Total")).top());
  EXPECT_LT(driver->rectOf(text("Total")).bottom(), driver->rectOf(text("Pay Online")).top());
  EXPECT_EQ(driver->rectOf(text("Pay Online")).top(), driver->rectOf(text("Scan Qr")).top()) << "side by side";

  driver->tap(text("  Apply Coupon  "));
  ASSERT_TRUE(driver->waitFor(engine::find::byType<engine::TextField>()));
  driver->enterText(engine::find::byType<engine::TextField>(), "NOPE");
  driver->tap(text("Apply"));
  ASSERT_TRUE(driver->waitFor(text("Invalid Coupon"), std::chrono::seconds(20)));
  EXPECT_TRUE(drawnIn(driver->rectOf(text("Invalid Coupon")), QColor(0xF4, 0x43, 0x36))) << "in red";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/payment_sheet.png");

  // A way out a mouse user can see, above the sheet's title.
  const auto close = engine::find::byKey(engine::ValueKey<std::string>("sheet-close"));
  expectInsideWindow(close);
  // In whole pixels this allows the button's last row to be the title's first row, but no deeper
  // overlap.
  EXPECT_LT(driver->rectOf(close).bottom(), driver->rectOf(text("Physics")).top() + 1);
  driver->tap(close);
  EXPECT_TRUE(driver->waitUntilGone(text("Pay Online"), std::chrono::seconds(20)));
}

TEST_F(PaymentWindowTest, AQrPictureThatCannotBeLoadedSaysSoWithARetry) {
  installNetworkImages();
  // The answer itself is a success with status 200; only the picture it points to is absent on the
  // devserver. The fault is not cleared in this test, so the code fetched by Retry fails in the
  // same way.
  server.faults().set("/api/post/createQRCodeForPayment",
                      {devserver::FaultKind::GivenBody, 200, "",
                       R"({"status": 200, "data": {"qr_code": ")" + server.rootUrl() + R"(files/no-such-picture", "id": "qr_9"}})"});
  openWith([](engine::BuildContext& context) {
    moveTo(context, std::make_shared<QRCodePaymentScreen>(course(), models::JsonValue(testing::Json::object())));
  });
  ASSERT_TRUE(driver->waitFor(text("The QR code could not be loaded."), std::chrono::seconds(20))) << driver->dumpTree();
  expectInsideWindow(text("Retry"));
  EXPECT_TRUE(driver->exists(text("05:00"))) << "no countdown without a picture to scan";
  EXPECT_FALSE(driver->exists(engine::descendantOf(engine::find::byType<QRCodePaymentScreen>(), engine::find::byType<Loading>())));

  driver->tap(text("Retry"));
  // Opening the screen made the first request, so a second one shows that Retry fetches a new code
  // and does not just load the same picture address again.
  EXPECT_TRUE(driver->pumpUntil([&] { return server.requestsTo("/api/post/createQRCodeForPayment").size() == 2; })) << "a new code";
  EXPECT_TRUE(driver->waitFor(text("The QR code could not be loaded."), std::chrono::seconds(20)));
}

TEST_F(PaymentWindowTest, TheQrPictureArrivesAndReplacesTheLoadingView) {
  installNetworkImages();  // as the program's start does
  openWith([](engine::BuildContext& context) {
    moveTo(context, std::make_shared<QRCodePaymentScreen>(course(), models::JsonValue(testing::Json::object())));
  });
  ASSERT_TRUE(driver->waitFor(engine::find::byType<engine::Image>(), std::chrono::seconds(20))) << driver->dumpTree();
  // The loading view over the picture goes once the picture has arrived.
  EXPECT_TRUE(driver->waitUntilGone(engine::descendantOf(engine::find::byType<QRCodePaymentScreen>(), engine::find::byType<Loading>()),
                                    std::chrono::seconds(20)));
  // Measured and searched for dark pixels only after the loading view has gone, since that view
  // lies over the picture and its own pixels could be taken for the code's.
  const QRect picture = driver->rectOf(engine::find::byType<engine::Image>());
  EXPECT_TRUE(drawnIn(picture, QColor(0, 0, 0))) << "the code's dark modules are drawn";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/qr_payment.png");
}

}  // namespace
}  // namespace app
