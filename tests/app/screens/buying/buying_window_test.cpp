/*
 * Opens the buying screens in an offscreen window and checks where things land: what sits above,
 * beside or inside what, and in places the painted colour. openScreen mounts a start page, signs
 * the student in and taps through to the screen; the test then waits for content, measures
 * rectangles through the driver and saves a picture. The last test also plays the outside service,
 * posting the result that the card is waiting for.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "app/config/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/helpers/session_rules.h"
#include "app/screens/course_purchase/installment_screen.h"
#include "app/screens/membership/connect_youtube_widget.h"
#include "app/screens/purchases/my_purchases.h"
#include "app/screens/refer_and_earn/refer_and_earn_screen.h"
#include "app/screens/study_material/study_material_screens.h"
#include "app/storage/local_repo_services.h"
#include "app/ui/custom_scaffold.h"
#include "engine/widgets/widgets.h"
#include "platform/launcher/fake_launcher.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::text;
using engine::find::textContaining;

// The purchases page and the store in the real (offscreen) window, signed in as the sample
// student.
class BuyingWindowTest : public testing::RealWindowFixture {
 protected:
  // As the app's start does: the stored session's token is deciphered for every request.
  void SetUp() override {
    RealWindowFixture::SetUp();
    SessionRules::installSessionServices();
  }
  // The launcher and the storage services are installed globally, so they are cleared here to keep
  // one test's fake from serving the next.
  void TearDown() override {
    platform::installLauncher(nullptr);
    RealWindowFixture::TearDown();
    storage::installLocalRepoServices({});
  }
  // The screen is pushed from a button because moveTo needs the context of a mounted page. The
  // order matters: the driver must exist before the sign-in, which pumps through it, and the
  // sign-in must finish before the tap so that the screen finds a stored session.
  void openScreen(engine::ViewRef screen) {
    controller->setRootView(Mirelo(NetworkHelper(), engine::Builder([screen](engine::BuildContext& context) -> engine::ViewRef {
                              return engine::Scaffold({.body = engine::Center(engine::TextButton(
                                                           {.onPressed = [&context, screen] { moveTo(context, screen); },
                                                            .child = engine::Text("open")}))});
                            })));
    driver = std::make_unique<engine::testing::QtDriver>(*controller);
    storeSignedInStudent();
    ASSERT_TRUE(driver->waitFor(text("open")));
    driver->tap(text("open"));
  }
  // The sample student's session, as a sign-in leaves it.
  void storeSignedInStudent() {
    // Storing needs the finished login, so each future is pumped to completion before the next
    // step. A failed ASSERT leaves only this helper, and the calling test carries on.
    auto login = NetworkHelper().userLogin(testing::Json{{"email", "asha@brightfen.test"}, {"password", "asha-pass-1"}});
    ASSERT_TRUE(driver->pumpUntil([&] { return login.isReady(); }));
    auto stored = storage::LocalRepo().setUserData(login.get());
    ASSERT_TRUE(driver->pumpUntil([&] { return stored.isReady(); }));
  }

  // The whole rectangle must lie within the window, so a text that is cut off at an edge fails
  // too.
  void expectInsideWindow(const engine::Finder& finder) {
    EXPECT_TRUE(controller->rect().contains(driver->rectOf(finder))) << finder.description() << " is off the window";
  }
};

TEST_F(BuyingWindowTest, ThePurchaseCardsStackTheirTitlesAboveTheirActions) {
  openScreen(std::make_shared<MyPurchases>());
  // The card's text comes from the server, hence the longer wait; on a timeout the widget tree is
  // printed to show what was on the page instead.
  ASSERT_TRUE(driver->waitFor(text("Class 10 Board Booster"), std::chrono::seconds(20))) << driver->dumpTree();
  expectInsideWindow(text("Purchases"));
  expectInsideWindow(text("Class 10 Board Booster"));
  const QRect title = driver->rectOf(text("Class 10 Board Booster"));
  const QRect invoice = driver->rectOf(text("View Invoice").first());
  const QRect extend = driver->rectOf(text("Extend the purchase for 6 months"));
  // QRect::bottom() is the last row inside the rectangle, so touching neighbours still pass: a
  // title at top 100 with height 20 has bottom 119, and a button may start at 120.
  EXPECT_LT(title.bottom(), invoice.top());
  EXPECT_LT(invoice.bottom(), extend.top());
  EXPECT_GT(extend.width(), controller->width() / 2) << "the actions span the card";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/purchases.png");
}

TEST_F(BuyingWindowTest, TheStoreCardsAndTheOrderFormFitTheWindow) {
  openScreen(std::make_shared<Store>("Store"));
  ASSERT_TRUE(driver->waitFor(text("Brightfen Maths Formula Book"), std::chrono::seconds(20))) << driver->dumpTree();
  // first() is needed because each purchasable card can carry its own button with this text.
  const QRect buy = driver->rectOf(text("Buy Now").first());
  const QRect demo = driver->rectOf(text("View Demo"));
  EXPECT_EQ(buy.top(), demo.top()) << "side by side";
  EXPECT_LT(buy.right(), demo.left());
  driver->tap(text("Buy Now").first());
  ASSERT_TRUE(driver->waitFor(text("Place Order")));
  expectInsideWindow(text("Place Order"));
  // The amount is looked up by its exact text, so this checks the total shown as well as its place
  // below the heading.
  EXPECT_LT(driver->rectOf(text("Price Breakdown")).bottom(), driver->rectOf(text("₹140")).top());
  driver->tap(text("Place Order"));
  ASSERT_TRUE(driver->waitFor(text("User Details")));
  expectInsideWindow(text("Name"));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/product_form.png");
}

TEST_F(BuyingWindowTest, TheInstallmentCardsListAboveTheButtonAndAChosenOneTakesTheDarkerFill) {
  // The plan lists number 2 before number 1, so the order checked below can only come from sorting
  // by ins_no and not from the order of the input.
  const auto course = models::AllCourseData::fromJson(testing::Json::parse(R"({"id": "41", "course_name": "JEE Combo Pack",
      "course_description": "<p>Pay as you learn.</p>", "installmentplan": [
      {"ins_no": "2", "ins_price": 2000, "ins_validity": "4", "ins_canselect": 1},
      {"ins_no": "1", "ins_price": 2000, "ins_validity": "4", "ins_canselect": 1}]})"));
  openScreen(std::make_shared<InstallmentScreen>(course));
  ASSERT_TRUE(driver->waitFor(text("Installment No 1"))) << driver->dumpTree();
  const QRect first = driver->rectOf(text("Installment No 1"));
  EXPECT_LT(first.bottom(), driver->rectOf(text("Installment No 2")).top()) << "in the order of their numbers";
  EXPECT_LT(driver->rectOf(text("Installment No 2")).bottom(), driver->rectOf(text("Buy Now")).top());
  expectInsideWindow(text("Buy Now"));
  // Inside the card, right of its heading: the card's own fill.
  const QPoint fill(first.right() + 24, first.center().y());
  // The sampled point lies 24 pixels past the heading's right edge at mid-height, so it reads the
  // card's fill and not the colour of a letter. A heading that ends at x = 150 is sampled at x =
  // 174.
  EXPECT_EQ(driver->grab().pixelColor(fill), QColor(Qt::white)) << "not chosen yet";
  driver->tap(text("Installment No 1"));
  // The window is grabbed anew on each round, because the new fill is painted some time after the
  // tap.
  EXPECT_TRUE(driver->pumpUntil([&] { return driver->grab().pixelColor(fill) == QColor(0xE3, 0xE3, 0xE3); })) << "the chosen look";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/installments.png");
}

TEST_F(BuyingWindowTest, ReferAndEarnPutsTheCodeBesideCopyAndTheWhatsappButtonAcrossThePage) {
  openScreen(std::make_shared<ReferAndEarnScreen>());
  ASSERT_TRUE(driver->waitFor(text("Total Credits Available: 0"), std::chrono::seconds(20))) << driver->dumpTree();
  // Found by key, since the code's text depends on the student's account.
  const QRect code = driver->rectOf(engine::find::byKey(engine::ValueKey<std::string>("refer-code")));
  const QRect copy = driver->rectOf(text("Copy"));
  EXPECT_LT(code.right(), copy.left()) << "side by side";
  // The two boxes may differ in height, so their centres need only be less than one Copy height
  // apart to count as the same row.
  EXPECT_LT(std::abs(code.center().y() - copy.center().y()), copy.height());
  expectInsideWindow(text("  Share via Whatsapp"));
  EXPECT_GT(driver->rectOf(text("  Share via Whatsapp")).top(), copy.bottom());
  driver->grab().save(BF_TEST_OUTPUT_DIR "/refer_and_earn.png");
}

TEST_F(BuyingWindowTest, TheMembershipEditionsCardLinksThroughTheServicesPageAndThenOffersDisconnect) {
  // Set before the screen is opened, so that the card is built under this edition.
  FlavorConfig::instance().flavor = flavorAt(247);
  // The fake records the addresses it is asked to open, and the test keeps its own pointer to read
  // them later.
  auto desktop = std::make_shared<platform::FakeLauncher>();
  platform::installLauncher(desktop);
  openScreen(std::make_shared<CustomScaffold>(CustomScaffoldOptions{.body = std::make_shared<ConnectYouTubeWidget>(), .title = "Courses"}));
  signInToTheDatabase("101");
  storeSignedInStudent();  // the database sign-in leaves a student without a session
  const auto connect = textContaining("Already a YouTube Member?");
  ASSERT_TRUE(driver->waitFor(connect, std::chrono::seconds(20))) << driver->dumpTree();
  expectInsideWindow(connect);
  // The edition's background picture ships with that edition; the text and its arrow share the box.
  const QRect box = driver->rectOf(connect);
  const QRect arrow = driver->rectOf(engine::find::byIcon(engine::IconData{0, "MaterialIcons", "arrow_forward"}));
  // The arrow must start to the right of the text, and its centre must fall between the text's top
  // and bottom.
  EXPECT_LT(box.right(), arrow.left());
  EXPECT_TRUE(box.top() < arrow.center().y() && arrow.center().y() < box.bottom());
  driver->grab().save(BF_TEST_OUTPUT_DIR "/membership_connect.png");
  driver->tap(connect);
  ASSERT_TRUE(driver->waitFor(textContaining("Hang in there, connecting your YouTube membership!")));
  // Exactly one page must have been opened; stopping here also guards the access to the first
  // element below.
  ASSERT_EQ(desktop->opened.size(), 1u);
  const std::string page = desktop->opened[0];
  // The student links on the service's page; the service writes the result the card waits for.
  httplib::Client service(server.rootUrl().substr(0, server.rootUrl().size() - 1));
  // The 8 is the length of "token_a=", and the cut runs to the end of the address, so the token
  // has to be its last parameter. An address ending in token_a=abc gives the body
  // token_a=abc&ok=1.
  auto linked = service.Post("/membership/result", "token_a=" + page.substr(page.find("token_a=") + 8) + "&ok=1",
                             "application/x-www-form-urlencoded");
  // The result is empty when no response arrived, so it is tested before its status is read.
  ASSERT_TRUE(linked && linked->status == 200);
  // Nothing is tapped after the post: the card has to notice the written result by itself.
  EXPECT_TRUE(driver->waitFor(textContaining("Disconnect YouTube"), std::chrono::seconds(20))) << driver->dumpTree();
  driver->grab().save(BF_TEST_OUTPUT_DIR "/membership_card.png");
}

}  // namespace
}  // namespace app
