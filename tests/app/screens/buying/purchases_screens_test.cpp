/*
 * Runs the purchases list against the test server and follows its card actions: invoices,
 * cancelling, certificates, installments and extensions. Most tests open the list through
 * openPurchases(), tap a label and check the screen that opens or the request the server received.
 * Replies that the sample data cannot give are set through server.faults() before the screen is
 * opened. The price of an extension and the referral text are checked as plain values, and the
 * referral screen runs with a fake launcher.
 */
#include <gtest/gtest.h>

#include "app/api/security.h"
#include "app/screens/course_purchase/installment_screen.h"
#include "app/screens/payments/payment_sheet_prices.h"
#include "app/screens/purchases/my_purchases.h"
#include "app/screens/purchases/purchases_card.h"
#include "app/screens/refer_and_earn/refer_and_earn_screen.h"
#include "app/screens/study_material/certificate_screen.h"
#include "app/ui/web/my_web_view.h"
#include "platform/launcher/fake_launcher.h"
#include "tests/app/screens/buying/buying_fixture.h"

namespace app {
namespace {

using models::Json;

using engine::find::byType;
using engine::find::text;

class PurchasesScreensTest : public testing::BuyingFixture {
 protected:
  // Takes out the fake launcher that the referral test installs, so it does not stay for the next
  // test. GoogleTest runs this even when a test stops at a failed assertion.
  void TearDown() override {
    platform::installLauncher(nullptr);
    BuyingFixture::TearDown();
  }
  // A failed ASSERT_TRUE leaves only this helper, not the test that called it. The wait matters
  // because the cards appear only once the list has been loaded.
  void openPurchases() {
    open(std::make_shared<MyPurchases>());
    ASSERT_TRUE(waitFor("JEE Combo Pack")) << tester->dumpTree();
  }
};

TEST_F(PurchasesScreensTest, EveryKindOfPurchaseShowsItsOwnActions) {
  openPurchases();
  // The leading spaces in two of the labels belong to the text on the card and are needed for the
  // match.
  for (const char* shown : {"Class 10 Board Booster", "JEE Main Full Mock Series", "Board Exams", "Extend the purchase for 6 months",
                            " View Certificate", "Pay installment", "Cancel", " Subscription will end on 31 December 2026"})
    EXPECT_TRUE(shows(shown)) << shown;
  EXPECT_EQ(tester->count(text("View Invoice")), 3u) << "an enciphered one, a signed one and the test series'; none without either";
  EXPECT_EQ(tester->count(text("Cancel")), 1u) << "only the active subscription; the ended one shows nothing";
  EXPECT_EQ(server.requestsTo("/api/get/get_all_purchases").back().at("userid"), user.userid);
}

TEST_F(PurchasesScreensTest, ASignedInvoiceIsAskedForAndAnEncipheredOneIsOpenedDeciphered) {
  openPurchases();
  // Finder positions follow the list: at(1) is purchase 9002, whose address is asked from the
  // server, and at(0) is 9001, whose address comes enciphered with the purchase.
  tester->tap(text("View Invoice").at(1));
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<MyWebView>()); }));
  EXPECT_EQ(server.requestsTo("/api/purchases/generate-invoice-url").back().at("purchaseId"), "9002");
  const auto& page = dynamic_cast<const MyWebView&>(tester->element(byType<MyWebView>()).view());
  // Only the path is compared, so the test does not depend on the server's host or port.
  EXPECT_NE(page.url.find("/invoices/9002.html"), std::string::npos) << page.url;
  // The first page must be gone before the next tap; otherwise the wait below would find the old
  // web view and pass at once.
  tester->pageBack();
  tester->pumpAndSettle();
  tester->tap(text("View Invoice").at(0));
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<MyWebView>()); }));
  const auto& deciphered = dynamic_cast<const MyWebView&>(tester->element(byType<MyWebView>()).view());
  EXPECT_NE(deciphered.url.find("/invoices/9001.html"), std::string::npos) << deciphered.url;
}

TEST_F(PurchasesScreensTest, CancellingAsksFirstAndSendsAFolderCourseAsKindTen) {
  openPurchases();
  tester->tap(text("Cancel"));
  ASSERT_TRUE(waitFor("Are you sure you want to cancel this subscription?"));
  tester->tap(text("No"));
  tester->pumpAndSettle();
  // Answering No must send nothing. This also leaves the count of one request further down to the
  // Yes alone.
  EXPECT_TRUE(server.requestsTo("/api/ytsubscription/cancel-subscription").empty());
  tester->tap(text("Cancel"));
  ASSERT_TRUE(waitFor("Yes"));
  tester->tap(text("Yes"));
  // The end date was 31 December 2026 when the list opened, so the new date can only come from a
  // reload after the cancellation.
  ASSERT_TRUE(waitFor(" Subscription will end on 01 October 2026")) << "the list is loaded again";
  const auto sent = server.requestsTo("/api/ytsubscription/cancel-subscription");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].at("item_id"), "41");
  EXPECT_EQ(sent[0].at("item_type"), "10");
  EXPECT_FALSE(shows("Cancel"));
}

TEST_F(PurchasesScreensTest, TheCertificateAndTheNextInstallmentOpenTheirScreens) {
  openPurchases();
  tester->tap(text("Pay installment"));
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<InstallmentScreen>()); }));
  // The label is the plain "Pay Now" of a later installment.
  EXPECT_TRUE(waitFor("Pay Now")) << "one installment is paid";
  tester->pageBack();
  tester->pumpAndSettle();
  tester->tap(text(" View Certificate"));
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(byType<CertificateScreen>()));
  const auto& certificate = dynamic_cast<const CertificateScreen&>(tester->element(byType<CertificateScreen>()).view());
  // The screen receives the address still enciphered, so the test deciphers it before looking for
  // the path.
  EXPECT_NE(Security::decrypt(certificate.certificateUrl).find("/files/pdf/certificate-9001.pdf"), std::string::npos)
      << "enciphered as the invoice is";
}

TEST_F(PurchasesScreensTest, ACertificateThatCannotBeReadSaysSo) {
  // The certificate address in this reply is plain text, which cannot be deciphered. The card
  // still offers its button, and the failure shows only as a message after the tap.
  server.faults().set("/api/get/get_all_purchases",
                      {devserver::FaultKind::GivenBody, 200, "",
                       R"({"status": 200, "message": "ok", "data": [{"purchaseid": "1", "certificate_url": "http://plain/certificate.pdf",
                           "coursedt": [{"id": "5", "course_name": "Maths", "type": "COURSE"}]}]})"});
  open(std::make_shared<MyPurchases>());
  ASSERT_TRUE(waitFor(" View Certificate"));
  tester->tap(text(" View Certificate"));
  EXPECT_TRUE(waitFor("Error opening certificate"));
  EXPECT_FALSE(tester->exists(byType<CertificateScreen>()));
}

TEST_F(PurchasesScreensTest, NoPurchasesShowTheEmptyViewAndAFailureItsText) {
  server.faults().set("/api/get/get_all_purchases", {devserver::FaultKind::EmptyList, 200, ""});
  open(std::make_shared<MyPurchases>());
  EXPECT_TRUE(waitFor("No content available"));
  // Replaces the fault set for the same path; a new screen is opened because the first has already
  // loaded its empty list.
  server.faults().set("/api/get/get_all_purchases", {devserver::FaultKind::Envelope, 500, "Purchases are down"});
  open(std::make_shared<MyPurchases>());
  EXPECT_TRUE(waitFor("Purchases are down"));
}

TEST_F(PurchasesScreensTest, TheExtensionIsBoughtAsAnExtendedCourseTaxedAtTheCoursesRate) {
  // The course costs 5999, or 5084 before tax, and its extension 999. The request must charge the
  // extension price while borrowing the tax rate from the course prices.
  auto course = models::AllCourseData::fromJson(Json{{"id", "41"}, {"course_name", "JEE Combo Pack"}, {"folder_wise_course", "1"}, {"price", "5999"},
                                                    {"extended_validity_price", "999"}, {"price_without_gst", "5084"}});
  const auto request = PurchasesCard::extensionRequest(course);
  EXPECT_EQ(request.itemType, PaymentItemType::folderCourse);
  EXPECT_EQ(request.amount, "999");
  EXPECT_TRUE(request.isExtended);
  EXPECT_FALSE(request.allowCouponInput);
  // 999 × 5084 / 5999 = 846.627, written with two decimals.
  EXPECT_EQ(request.priceWithoutGst, "846.63") << "999 at the course's 5084 of 5999";
  const auto sheet = PaymentSheet::opening(request);
  // The tax is the rest, 999 - 846.63 = 152.37, compared with a tolerance because it is a double.
  EXPECT_NEAR(sheet.gst, 152.37, 1e-9);

  // Without a rate to go by (no price, or a price before tax above it) the sheet shows no tax.
  for (const Json& prices : {Json{{"price_without_gst", "5084"}}, Json{{"price", "900"}, {"price_without_gst", "5084"}}}) {
    // Starts with the extension price alone and merges in the prices of the case: one has no
    // course price, the other has 5084 before tax on a price of 900.
    Json odd{{"id", "41"}, {"extended_validity_price", "999"}};
    odd.update(prices);
    const auto plain = PurchasesCard::extensionRequest(models::AllCourseData::fromJson(odd));
    EXPECT_FALSE(plain.priceWithoutGst) << prices.dump();
    EXPECT_EQ(PaymentSheet::opening(plain).gst, 0) << prices.dump();
  }
}

TEST(ReferAndEarn, TheWhatsappTextIsEncodedWhole) {
  // The code contains "&", which would end the text parameter if it were not written as %26.
  EXPECT_EQ(ReferAndEarnScreen::whatsappAddress("A B&C"),
            "whatsapp://send?text=Hey!%20Join%20this%20app%20using%20my%20referral%20code%3A%20A%20B%26C");
}

TEST_F(PurchasesScreensTest, ReferAndEarnShowsTheFreshProfileAndSaysWhenWhatsappIsMissing) {
  auto desktop = std::make_shared<platform::FakeLauncher>();
  // Makes the launcher act as a device with no application for the scheme. It is installed before
  // the screen is opened so that the share button meets it.
  desktop->schemesWithoutApplication = {"whatsapp"};
  platform::installLauncher(desktop);
  open(std::make_shared<ReferAndEarnScreen>());
  ASSERT_TRUE(waitFor("Total Credits Available: 0"));
  EXPECT_TRUE(shows("BF" + user.userid));
  tester->tap(text("  Share via Whatsapp"));
  EXPECT_TRUE(waitFor("WhatsApp not installed."));
  // The message must come instead of a launch, not after one.
  EXPECT_TRUE(desktop->opened.empty());
}

}  // namespace
}  // namespace app
