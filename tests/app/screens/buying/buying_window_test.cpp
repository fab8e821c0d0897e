#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/helpers/page_route.h"
#include "app/screens/purchases/my_purchases.h"
#include "app/screens/study_material/study_material_screens.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::text;

// The purchases page and the store in the real (offscreen) window, signed in as the sample
// student.
class BuyingWindowTest : public testing::RealWindowFixture {
 protected:
  void openScreen(engine::ViewRef screen) {
    controller->setRootView(Mirelo(NetworkHelper(), engine::Builder([screen](engine::BuildContext& context) -> engine::ViewRef {
                              return engine::Scaffold({.body = engine::Center(engine::TextButton(
                                                           {.onPressed = [&context, screen] { moveTo(context, screen); },
                                                            .child = engine::Text("open")}))});
                            })));
    driver = std::make_unique<engine::testing::QtDriver>(*controller);
    auto login = NetworkHelper().userLogin(testing::Json{{"email", "asha@brightfen.test"}, {"password", "asha-pass-1"}});
    ASSERT_TRUE(driver->pumpUntil([&] { return login.isReady(); }));
    auto stored = storage::LocalRepo().setUserData(login.get());
    ASSERT_TRUE(driver->pumpUntil([&] { return stored.isReady(); }));
    ASSERT_TRUE(driver->waitFor(text("open")));
    driver->tap(text("open"));
  }

  void expectInsideWindow(const engine::Finder& finder) {
    EXPECT_TRUE(controller->rect().contains(driver->rectOf(finder))) << finder.description() << " is off the window";
  }
};

TEST_F(BuyingWindowTest, ThePurchaseCardsStackTheirTitlesAboveTheirActions) {
  openScreen(std::make_shared<MyPurchases>());
  ASSERT_TRUE(driver->waitFor(text("Class 10 Board Booster"), std::chrono::seconds(20))) << driver->dumpTree();
  expectInsideWindow(text("Purchases"));
  expectInsideWindow(text("Class 10 Board Booster"));
  const QRect title = driver->rectOf(text("Class 10 Board Booster"));
  const QRect invoice = driver->rectOf(text("View Invoice").first());
  const QRect extend = driver->rectOf(text("Extend the purchase for 6 months"));
  EXPECT_LT(title.bottom(), invoice.top());
  EXPECT_LT(invoice.bottom(), extend.top());
  EXPECT_GT(extend.width(), controller->width() / 2) << "the actions span the card";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/purchases.png");
}

TEST_F(BuyingWindowTest, TheStoreCardsAndTheOrderFormFitTheWindow) {
  openScreen(std::make_shared<Store>("Store"));
  ASSERT_TRUE(driver->waitFor(text("Brightfen Maths Formula Book"), std::chrono::seconds(20))) << driver->dumpTree();
  const QRect buy = driver->rectOf(text("Buy Now").first());
  const QRect demo = driver->rectOf(text("View Demo"));
  EXPECT_EQ(buy.top(), demo.top()) << "side by side";
  EXPECT_LT(buy.right(), demo.left());
  driver->tap(text("Buy Now").first());
  ASSERT_TRUE(driver->waitFor(text("Place Order")));
  expectInsideWindow(text("Place Order"));
  EXPECT_LT(driver->rectOf(text("Price Breakdown")).bottom(), driver->rectOf(text("₹140")).top());
  driver->tap(text("Place Order"));
  ASSERT_TRUE(driver->waitFor(text("User Details")));
  expectInsideWindow(text("Name"));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/product_form.png");
}

}  // namespace
}  // namespace app
