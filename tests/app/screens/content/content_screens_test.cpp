/*
 * Runs whole reading screens headless against the sample server: e-books, external books,
 * timetable, syllabus, notes, notes PDFs and job alerts. A test opens a screen, waits for a known
 * title to arrive, then taps and checks the viewer, web page or payment request that follows.
 * Server faults stand in for empty, broken, failing and slow answers, and have to be set before
 * the action that sends the request. Counts of the requests sent show when a list loads and when
 * it must not. Single cards and price rules are also checked directly on records built from JSON.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "app/models/catalogue/carried_value.h"

#include "app/config/flavor_config.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/job_alerts/job_alerts.h"
#include "app/screens/notes/dynamic_notes.h"
#include "app/screens/notes/notes_card.h"
#include "app/screens/notes2/notes2.h"
#include "app/screens/notes2/notes2_pdf_tile.h"
#include "app/screens/payments/individual_payment_dialog.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/study_material/books_card.h"
#include "app/screens/study_material/study_material_screens.h"
#include "app/ui/state_views.h"
#include "app/ui/web/my_web_view.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/profile/profile_fixture.h"

namespace app {
namespace {

using testing::Json;
using devserver::Fault;
using devserver::FaultKind;
using engine::descendantOf;
using engine::find::byKey;
using engine::find::byType;
using engine::find::text;

// The reading screens headless against the sample institute, signed in as the sample student.
class ContentScreensTest : public testing::ProfileFixture {
 protected:
  // The request of the payment sheet that opened, once it has.
  std::optional<models::CommonPaymentModel> sold() {
    // Gives nothing if no payment sheet appears in time, so callers assert on the result before
    // reading it. The request is returned as a copy and does not depend on the dialog staying
    // open.
    if (!pumpUntil([&] { return tester->exists(byType<IndividualPaymentDialog>()); })) return std::nullopt;
    return static_cast<const IndividualPaymentDialog&>(tester->element(byType<IndividualPaymentDialog>()).view()).request;
  }
  // Waits for a page of type V and returns its view, or null if none appears in time. The pointer
  // refers to the view in the tree, so it is read before going back or opening another screen.
  template <class V>
  const V* opened() {
    if (!pumpUntil([&] { return tester->exists(byType<V>()); })) return nullptr;
    return &static_cast<const V&>(tester->element(byType<V>()).view());
  }
  // Needs a NoData view on screen, so callers wait for one first. A view without a message gives
  // an empty string.
  std::string noDataMessage() { return static_cast<const NoData&>(tester->element(byType<NoData>()).view()).message.value_or(""); }
  // Settles after leaving, so the next tap meets the page underneath and not the one going away.
  void back() {
    tester->pageBack();
    tester->pumpAndSettle();
  }
  std::string host() const { return server.rootUrl(); }
};

TEST_F(ContentScreensTest, EBooksShowCoversAsBookCardsAndTheRestAsNotesThatOpenOrSell) {
  open(std::make_shared<EBooks>("E-Books"));
  ASSERT_TRUE(waitFor("Physics Formula Handbook")) << tester->dumpTree();
  EXPECT_EQ(tester->count(byType<BooksCard>()), 3u);
  EXPECT_EQ(tester->count(byType<NotesCard>()), 2u) << "a blank or empty cover is a notes card";
  // A second of further frames gives redraws the chance to send the request again; the count must
  // stay at one.
  tester->pump(std::chrono::seconds(1));
  EXPECT_EQ(sent("get/studymaterialbytype"), 1u) << "one load per opening, not per redraw";

  // The priced note without a cover sells itself as a note.
  tester->tap(descendantOf(byType<NotesCard>(), text("Buy Now")).first());
  const auto request = sold();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->itemId, "504");
  // The item comes from the e-books list, but without a cover it is sold under the notes type; a
  // book card sells as studyMaterial.
  EXPECT_EQ(request->itemType, PaymentItemType::dynamicNotes);
  EXPECT_EQ(request->amount, "149");
  EXPECT_FALSE(request->allowCouponInput);
}

TEST_F(ContentScreensTest, ABooksButtonFollowsItsPurchaseAndItsLink) {
  // The defaults hold no price, purchase or link, so a case names everything that decides its
  // button. Fields must be an object, as update() throws on a null.
  auto book = [&](Json fields) {
    Json map{{"id", "9"}, {"title", "Book"}, {"image", host() + "files/pictures/syllabus.png"}, {"save_flag", "1"}};
    map.update(fields);
    return std::make_shared<BooksCard>(BooksCardOptions{.item = models::StudyMaterialData::fromJson(map)});
  };
  // A free or bought book loses its price and offers "View". A price of "0" hides the price but
  // keeps "Buy Now", so for books zero does not mean free.
  struct Case {
    const char* name;
    Json fields;
    bool price;
    std::string button;
  } cases[] = {
      {"priced", {{"price", "299"}}, true, "Buy Now"},
      {"priced at 0", {{"price", "0"}}, false, "Buy Now"},
      {"free", {{"price", "299"}, {"free_status", "1"}}, false, "View"},
      {"bought as a number", {{"price", "299"}, {"purchased_status", 1}}, false, "View"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(book(c.fields));
    EXPECT_EQ(tester->exists(text("\u20B9 299")), c.price);
    EXPECT_TRUE(tester->exists(text(c.button)));
  }

  // Open the document: ".pdf" anywhere is the viewer, any other address the web page.
  open(book({{"purchased_status", "1"}, {"pdf_link", host() + "files/pdf/a.pdf?v=2"}}));
  tester->tap(text("View"));
  const auto* viewer = opened<MyPDFViewer>();
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->bucket.name, "Others");
  open(book({{"purchased_status", "1"}, {"pdf_link", host() + "files/reading/olympiad-reader.html"}}));
  tester->tap(text("View"));
  EXPECT_TRUE(opened<MyWebView>());

  // Not bought, with a demo: the card offers the demo and the purchase side by side, and each is
  // tried in turn.
  open(book({{"price", "299"}, {"demo_pdf", host() + "files/pdf/sample.pdf"}}));
  tester->tap(text("View Demo"));
  viewer = opened<MyPDFViewer>();
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->link, host() + "files/pdf/sample.pdf");
  // The viewer covers the card, so it has to be left before "Buy Now" can be tapped.
  back();
  tester->tap(text("Buy Now"));
  const auto request = sold();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->itemType, PaymentItemType::studyMaterial);
  // The book's cover goes along into the payment request.
  EXPECT_EQ(request->image, host() + "files/pictures/syllabus.png");
}

TEST_F(ContentScreensTest, ExternalBooksAreAGridOnlyWhenTheSwitchIsExactlyOne) {
  // Only the text "1" turns the grid on; "true" leaves the list.
  for (const auto& [value, grid] : {std::pair{"1", true}, std::pair{"true", false}}) {
    ConfigurationModel configuration;
    configuration.studyMaterialRemoteConfig.GRID_LAYOUT_IN_EXTERNAL_BOOKS = value;
    FlavorConfig::instance().remoteAppConfig = std::make_shared<const ConfigurationModel>(configuration);
    open(std::make_shared<ExternalBooks>("External Books"));
    // The rows come from the server, so the layout is checked only once a known title is there.
    ASSERT_TRUE(waitFor("Problems in General Physics")) << value;
    EXPECT_EQ(tester->exists(byType<engine::GridView>()), grid) << value;
  }
  // The configuration instance is shared, so the last value from the loop would otherwise still be
  // in force here.
  FlavorConfig::instance().remoteAppConfig.reset();
  open(std::make_shared<ExternalBooks>("External Books"));
  ASSERT_TRUE(waitFor("Problems in General Physics"));
  EXPECT_FALSE(tester->exists(byType<engine::GridView>())) << "no configuration: the list";
  EXPECT_FALSE(tester->exists(text("\u20B9 450"))) << "an outside book shows no price";
}

TEST_F(ContentScreensTest, EmptyAndBrokenListsSaySo) {
  server.faults().set("/api/get/studymaterialbytype",
                      Fault{.kind = FaultKind::GivenBody, .status = 200, .body = R"({"message":"ok","status":200,"data":[],"total":0})"});
  open(std::make_shared<TimeTablePdf>("Timetable PDF"));
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<NoData>()); }));
  // The message is "No " followed by the title given to the screen.
  EXPECT_EQ(noDataMessage(), "No Timetable PDF");

  // The same empty answer without "total". That key is required, so this counts as a reading
  // failure and not as an empty list, and the message shown names the key.
  server.faults().set("/api/get/studymaterialbytype",
                      Fault{.kind = FaultKind::GivenBody, .status = 200, .body = R"({"message":"ok","status":200,"data":[]})"});
  open(std::make_shared<Syllabus>("Syllabus"));
  EXPECT_TRUE(pumpUntil([&] { return tester->exists(engine::find::textContaining("total")); })) << "the reading failure, centred";
  EXPECT_FALSE(tester->exists(byType<NotesCard>()));
}

TEST_F(ContentScreensTest, NotesShowOneTabPerCategoryAndSellByThePriceText) {
  open(std::make_shared<DynamicNotes>("Notes"));
  ASSERT_TRUE(waitFor("Kinematics Short Notes")) << tester->dumpTree();
  EXPECT_TRUE(tester->exists(text("Chemistry")));
  EXPECT_TRUE(tester->exists(text("\u20B90.00"))) << "0.00 is a price, not free";
  // The price is compared as text: "0" opens the note while "0.00" still sells it, although both
  // are zero.
  EXPECT_EQ(tester->count(text("Buy Now")), 2u) << "99 and 0.00; free, 0 and bought open";
  tester->tap(text("Kinematics Short Notes"));
  const auto* viewer = opened<MyPDFViewer>();
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->bucket.type, "others");
  EXPECT_EQ(viewer->id, "1101");
  back();
  // This category has no notes, and a tab then shows the plain "No Data" rather than a message
  // built from the screen's title.
  tester->tap(text("Biology"));
  tester->pumpAndSettle();
  ASSERT_TRUE(pumpUntil([&] { return tester->exists(byType<NoData>()); }));
  EXPECT_EQ(noDataMessage(), "No Data");

  // A tab's failure stays in its tab.
  server.faults().set("/api/get/notes_list", Fault{.kind = FaultKind::Envelope, .status = 500, .message = "Notes are resting"});
  tester->tap(text("Chemistry"));
  tester->pumpAndSettle();
  EXPECT_TRUE(pumpUntil([&] { return tester->exists(text("Notes are resting")); }));
  EXPECT_TRUE(tester->exists(text("Physics"))) << "the tabs stay";
}

TEST_F(ContentScreensTest, NotesPdfsAskForTheNextPageOnceAtTheEndAndAnEmptyPageEndsThePaging) {
  open(std::make_shared<Notes2>("PDFs"));
  ASSERT_TRUE(waitFor("Quant Practice Sets"));
  tester->tap(text("Quant Practice Sets"));
  ASSERT_TRUE(waitFor("Quant Practice Set 1"));
  // Opening the category loads one page; the later counts build on this one.
  EXPECT_EQ(sent("get/notes2_list"), 1u);

  // The next page is held at the server while the student keeps scrolling at the end.
  server.faults().set("/api/get/notes2_list", Fault{.kind = FaultKind::Slow});
  const auto list = byKey(engine::ValueKey<std::string>("notes2-pdfs"));
  tester->scrollToEnd(list);
  ASSERT_TRUE(pumpUntil([&] { return sent("get/notes2_list") == 2; }));
  // The next page starts at the number of rows already held: 20 rows numbered from 0 make "20" the
  // first missing one. It is sent as text.
  EXPECT_THAT(lastRequest("get/notes2_list"), ::testing::HasSubstr("\"start\":\"20\""));
  EXPECT_TRUE(tester->exists(byType<engine::CircularProgressIndicator>())) << "a full page ends in a progress row";
  // Reaching the end again while the answer is still held back must not ask a second time.
  tester->scrollToEnd(list);
  tester->pump(std::chrono::seconds(1));
  EXPECT_EQ(sent("get/notes2_list"), 2u) << "no second request while the page is on its way";

  // It comes back empty: the progress row goes, the 20 stay, nothing more is asked.
  server.faults().clear("/api/get/notes2_list");
  ASSERT_TRUE(pumpUntil([&] { return !tester->exists(byType<engine::CircularProgressIndicator>()); }));
  EXPECT_TRUE(tester->exists(text("Quant Practice Set 20")));
  // A last scroll to the end shows that the paging is over: the count stays at the first page plus
  // the one empty page.
  tester->scrollToEnd(list);
  tester->pump(std::chrono::seconds(1));
  EXPECT_EQ(sent("get/notes2_list"), 2u);
}

TEST_F(ContentScreensTest, NotesPdfActionsFollowPriceAndPurchase) {
  // An empty {} case arrives as a null Json and is skipped, leaving the default PDF priced at 100.
  auto pdf = [](Json fields) {
    Json map{{"id", "7"}, {"title", "Set"}, {"price", "100"}, {"mrp", "150"}, {"price_kicker", "10"}, {"pdf_link", "https://x/p.pdf"}};
    if (fields.is_object()) map.update(fields);
    return models::Notes2Pdfdata::fromJson(map);
  };
  // Free is how the price is presented, open is whether the PDF may be read. A bought PDF is open
  // without being free; a price of "0" makes it both, unlike a book's; "99.50" makes it neither.
  struct Case {
    const char* name;
    Json fields;
    bool free, open;
  } cases[] = {
      {"priced", {}, false, false},
      {"free with a price", {{"free_status", "1"}}, true, true},
      {"bought", {{"purchased_status", 1}}, false, true},
      {"zero", {{"price", "0"}}, true, true},
      {"a decimal price", {{"price", "99.50"}}, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isFreeForDisplay(pdf(c.fields)), c.free) << c.name;
    EXPECT_EQ(isOpenPdf(pdf(c.fields)), c.open) << c.name;
  }
  // Without mrp the purchase comes back empty, so a caller has to test it before use.
  EXPECT_FALSE(notes2Purchase(pdf({{"mrp", nullptr}}))) << "no list price: nothing to sell";
  EXPECT_EQ(notes2Purchase(pdf({}))->kicker, "10");

  // The default record has no demo_pdf, so no demo button is offered.
  open(std::make_shared<Notes2PdfTile>(pdf({})));
  EXPECT_TRUE(tester->exists(text("Buy")));
  EXPECT_FALSE(tester->exists(text("View Demo")));
  open(std::make_shared<Notes2PdfTile>(pdf({{"demo_pdf", "https://x/d.pdf"}, {"purchased_status", "1"}})));
  EXPECT_TRUE(tester->exists(text("View PDF")));
  EXPECT_TRUE(tester->exists(text("\u20B9100"))) << "a bought PDF still shows its price";
}

TEST_F(ContentScreensTest, AJobAlertOpensByItsLinkAndTheCombinedTabsKeepTheirOwnCategory) {
  open(std::make_shared<JobAlertVacancy>("Vacancy", true));
  ASSERT_TRUE(waitFor("Railway Recruitment: 12,000 Technician Posts"));
  EXPECT_TRUE(tester->exists(text("Vacancy"))) << "the heading";
  // The index picks the card by its place in the list, so this test depends on the order of the
  // sample alerts.
  tester->tap(text("View").at(0));
  EXPECT_TRUE(opened<MyPDFViewer>()) << ".pdf";
  back();
  // The match on ".pdf" is case-sensitive, so this address goes to the web page.
  tester->tap(text("View").at(2));
  EXPECT_TRUE(opened<MyWebView>()) << ".PDF is not a PDF's address";
  back();

  open(std::make_shared<JobAlertAdmitCard>(true));
  ASSERT_TRUE(waitFor("Defence Academy Admit Card"));
  // The second admit card has no link: the tap brings a message and opens no page.
  tester->tap(text("View").at(1));
  tester->pump();
  EXPECT_TRUE(tester->exists(text("Url is empty")));
  EXPECT_FALSE(tester->exists(byType<MyWebView>()));

  open(std::make_shared<JobAlertsCombinedScreen>("Job Alerts"));
  ASSERT_TRUE(waitFor("Railway Recruitment: 12,000 Technician Posts"));
  for (const char* label : {"Vacancy", "Result", "Admit Card"}) EXPECT_TRUE(tester->exists(text(label))) << label;
  tester->tap(text("Result"));
  tester->pumpAndSettle();
  ASSERT_TRUE(waitFor("SSC CGL Tier 1 Result"));
  // The Result tab asks with its own category "2", so the server does the filtering.
  EXPECT_THAT(lastRequest("get/job_notifications"), ::testing::HasSubstr("{\"start\":\"-1\",\"category\":\"2\"}"));
  // The tabs share one card type, so the count is limited to cards under the result list; cards of
  // another tab still in the tree would not be counted.
  EXPECT_EQ(tester->count(descendantOf(byType<JobAlertResult>(), byType<VacancyCard>())), 1u) << "only the results";
}

}  // namespace
}  // namespace app
