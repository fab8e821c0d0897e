/*
 * Opens single content cards and the certificate page headless, taps them and checks which page,
 * sheet or message follows. Records are built from JSON maps that a test overrides field by field,
 * so each case differs from the last only in what it is about. File addresses are sent enciphered
 * and served by the fixture's local server, and the viewer is then checked for the plain address.
 * A test that opens several cards shows them one after another in the same tester, and each check
 * concerns the card opened last.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "app/models/catalogue/carried_value.h"

#include <fstream>

#include "app/api/security.h"
#include "app/config/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/live/live_upcoming_card.h"
#include "app/screens/pdf/my_pdf_viewer.h"
#include "app/screens/purchased_course/recorded_rows.h"
#include "app/screens/study_material/certificate_screen.h"
#include "app/screens/test_titles/test_title_by_id_screen.h"
#include "app/ui/sheets/pdf_option_bottom_sheet.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/profile/profile_fixture.h"

namespace app {
namespace {

using testing::Json;
using engine::ValueKey;
using engine::find::byKey;
using engine::find::byType;
using engine::find::text;

// An address as the back-end sends it: enciphered, with the vector after ":".
std::string enciphered(const std::string& address) { return Security::encrypt(address) + ":" + Security::stringToBase64("brightfen-dev-iv"); }

// The content items' cards, and the certificate page, headless.
class ContentCardsTest : public testing::ProfileFixture {
 protected:
  // Starts from a full record and lays the given fields over it, a given key replacing the
  // default. An empty {} argument arrives as a null Json, on which update() would throw, so it is
  // skipped and the defaults stand.
  static models::CourseRecordData item(Json fields) {
    Json map{{"id", "611"}, {"Title", "Mole Concept"}, {"course_id", "14"}, {"livestream_links", Json::array()},
             {"low_latency_enabled", false}, {"links", Json::array()}, {"test_title_id", "76"}, {"quiz_title_id", "-1"}};
    if (fields.is_object()) map.update(fields);
    return models::CourseRecordData::fromJson(map);
  }
  // The id equals the default item's course_id, so a check for "14" holds whether the card takes
  // it from the course or from the item.
  static models::AllCourseData course() {
    return models::AllCourseData::fromJson(Json{{"id", "14"}, {"course_name", "Chemistry"}, {"course_thumbnail", ""}});
  }
  // Video true opens the video card and false the document card. Both take the same options, which
  // are moved into the card.
  void show(RecordedCardOptions options, bool video) {
    if (video) open(std::make_shared<CourseRecordedVideoCard>(std::move(options)));
    else open(std::make_shared<CourseRecordedPDFCard>(std::move(options)));
  }
  // Depth of the navigator's stack, compared before and after a tap to tell whether the tap pushed
  // a page.
  std::size_t routes() const { return tester->navigator().routes().size(); }
};

TEST_F(ContentCardsTest, ALockedVideoSaysWhyOnTheCardAndItsButtonsDoNothing) {
  show({.item = item({}), .isPurchased = false, .isFree = false, .course = course()}, true);
  // Counted after the card is open, so only a tap can change it.
  const std::size_t before = routes();
  for (const char* button : {"Watch ", "Attempt test"}) {
    tester->tap(text(button));
    tester->pumpAndSettle();
    EXPECT_EQ(routes(), before) << button;
  }
  // The default item has test_title_id "76" but quiz_title_id "-1", so the card offers the test
  // and leaves the quiz button out.
  EXPECT_FALSE(tester->exists(text("Attempt quiz"))) << "no quiz attached";
  // The two button taps must not have raised the message either; only the tap on the card itself,
  // next, brings it.
  EXPECT_FALSE(tester->exists(text("You have to purchase the course to view this video")));
  tester->tap(byType<CourseRecordedVideoCard>());
  tester->pump();
  EXPECT_TRUE(tester->exists(text("You have to purchase the course to view this video")));

  // Free by its number 1: the test opens, with the item's purchase.
  const auto free = item({{"free_flag", 1}, {"is_purchased", "1"}});
  // The flag is the JSON number 1, which textForm turns into "1", so isFree is true. The option
  // isPurchased is false while the item says "1", which lets the last check tell the two apart:
  // the test page must receive the item's value.
  show({.item = free, .isPurchased = false, .isFree = models::textForm(free.freeFlag) == "1", .course = course()}, true);
  tester->tap(text("Attempt test"));
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(byType<TestTitleByIdScreen>()));
  // The cast is unchecked, so the finder must name the same type, and the assertion before it
  // makes sure there is an element to read.
  const auto& test = static_cast<const TestTitleByIdScreen&>(tester->element(byType<TestTitleByIdScreen>()).view());
  EXPECT_EQ(test.testId, "76");
  EXPECT_TRUE(test.isPurchased);
}

TEST_F(ContentCardsTest, AVideosPdfPictureOffersItsPdfsOrSaysToBuy) {
  // The path is joined straight onto the root address, which therefore has to end in a slash.
  const std::string first = enciphered(server.rootUrl() + "files/pdf/first.pdf");
  show({.item = item({{"pdf_link", first}}), .isPurchased = false, .isFree = false, .course = course()}, true);
  tester->tap(byKey(ValueKey<std::string>("view-pdf")));
  tester->pump();
  EXPECT_TRUE(tester->exists(text("Purchase the course to view this content")));
  EXPECT_FALSE(tester->exists(byType<PdfOptionBottomSheet>()));

  // The same item, now bought; with isFree left at its default, the purchase alone opens the
  // sheet.
  show({.item = item({{"pdf_link", first}}), .isPurchased = true, .course = course()}, true);
  tester->tap(byKey(ValueKey<std::string>("view-pdf")));
  tester->pumpAndSettle();
  // The sheet's first gesture detector is its first choice. Settling beforehand lets the sheet
  // finish opening, so the tap lands on it.
  tester->tap(engine::descendantOf(byType<PdfOptionBottomSheet>(), byType<engine::GestureDetector>()).first());
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(byType<MyPDFViewer>()));
  // The viewer holds the plain address, so the card has deciphered pdf_link on the way.
  EXPECT_EQ(static_cast<const MyPDFViewer&>(tester->element(byType<MyPDFViewer>()).view()).link, server.rootUrl() + "files/pdf/first.pdf");
}

// A live class's card: the lock and the PDF icon follow the class's purchase and free flag (the
// PDFs are refused whenever it is not bought, even when free); the share icon needs the switch.
TEST_F(ContentCardsTest, ALiveCardsLockPdfRefusalAndShareIconFollowTheClassAndTheSwitch) {
  const std::string pdf = enciphered(server.rootUrl() + "files/pdf/first.pdf");
  // Unlike item(), this has no guard for a null Json, so every caller passes at least one field.
  auto live = [&pdf](Json fields) {
    Json map{{"id", "901"}, {"Title", "Organic Chemistry Live"}, {"course_id", "14"}, {"pdf_link", pdf},
             {"recording_schedule", "s-901"}, {"livestream_links", Json::array()}, {"low_latency_enabled", false},
             {"download_links", Json::array()}, {"links", Json::array()}, {"cookie_key", nullptr},
             {"cookie_value", nullptr}, {"video_player_token", nullptr}, {"video_player_url", nullptr}};
    map.update(fields);
    return models::CourseLiveData::fromJson(map);
  };
  auto iconShown = [this](const std::string& name) {
    for (auto* element : tester->all(byType<engine::Icon>()))
      if (static_cast<const engine::Icon&>(element->view()).icon.name == name) return true;
    return false;
  };
  // The share icon is an image asset and not a font icon, so it is recognised by its asset path.
  auto shareShown = [this] {
    for (auto* element : tester->all(byType<engine::Image>()))
      if (static_cast<const engine::Image&>(element->view()).location == AssetHelper::share().path) return true;
    return false;
  };

  // Locked expects the lock icon; refused expects the purchase message in place of the PDF sheet.
  // They are separate because a class can have one without the other.
  struct Case {
    const char* name;
    Json fields;
    bool locked, refused;
  };
  // A free class that is not bought has no lock, yet its PDFs are refused. With is_purchased
  // absent the lock shows but the sheet still opens, so refusal needs a stated "0" while the lock
  // needs only that the class is neither bought nor free.
  for (const Case& c : {Case{"bought", {{"is_purchased", "1"}, {"free_flag", "0"}}, false, false},
                        Case{"free, not bought", {{"is_purchased", "0"}, {"free_flag", "1"}}, false, true},
                        Case{"neither", {{"is_purchased", "0"}, {"free_flag", "0"}}, true, true},
                        Case{"purchase not said, not free", {{"free_flag", "0"}}, true, false}}) {
    SCOPED_TRACE(c.name);
    open(std::make_shared<LiveUpcomingCard>(live(c.fields), true));
    EXPECT_EQ(iconShown("lock"), c.locked);
    EXPECT_TRUE(tester->exists(text("Watch ")));
    tester->tap(byKey(ValueKey<std::string>("view-pdf")));
    tester->pumpAndSettle();
    EXPECT_EQ(tester->exists(text("Purchase the course to view this content")), c.refused);
    ASSERT_EQ(tester->exists(byType<PdfOptionBottomSheet>()), !c.refused);
    // A refused class has no sheet, so there is no choice left to tap.
    if (c.refused) continue;
    tester->tap(engine::descendantOf(byType<PdfOptionBottomSheet>(), byType<engine::GestureDetector>()).first());
    tester->pumpAndSettle();
    EXPECT_EQ(tester->exists(byType<MyPDFViewer>()), !c.locked) << "a locked class's choice opens nothing";
  }

  // Bought in every opening that follows, so only the configuration and the upcoming state vary.
  const Json bought{{"is_purchased", "1"}};
  // Has to come before the loop, which installs a configuration that then stays in place.
  open(std::make_shared<LiveUpcomingCard>(live(bought), true));
  EXPECT_FALSE(shareShown()) << "no configuration, no sharing";
  for (const char* sharing : {"0", "1"}) {
    SCOPED_TRACE(sharing);
    ConfigurationModel configuration;
    configuration.socialRemoteConfig.COURSE_DYNAMIC_LINK_SHARING = sharing;
    // The configuration is held as a shared const object, so a new switch value means putting a
    // whole new object in its place.
    config().remoteAppConfig = std::make_shared<const ConfigurationModel>(configuration);
    config().dynamicLinkDomain = "https://brightfen.link/";
    open(std::make_shared<LiveUpcomingCard>(live(bought), true));
    // The loop variable is a char pointer; making it a string compares the text and not the
    // address.
    EXPECT_EQ(shareShown(), std::string(sharing) == "1");
    // An upcoming class says when it starts and offers neither the button, the PDFs nor sharing.
    open(std::make_shared<LiveUpcomingCard>(live(bought), false));
    EXPECT_FALSE(shareShown());
    EXPECT_FALSE(tester->exists(text("Watch ")));
    EXPECT_FALSE(tester->exists(byKey(ValueKey<std::string>("view-pdf"))));
  }
}

TEST_F(ContentCardsTest, ADocumentIsHeldBackUntilItsReleaseThenOpensItsOwnFile) {
  const std::string file = enciphered(server.rootUrl() + "files/pdf/mole_concept.pdf");
  // The item carries both file_link and a dummy pdf_link "p", so the viewer check further down
  // shows which of the two the card opens.
  const Json dated{{"material_type", "PDF"}, {"file_link", file}, {"pdf_link", "p"}, {"date_and_time", "01-01-2100 at 10:00 am"},
                   {"strtotime", 4102466400}};
  show({.item = item(dated), .isPurchased = true, .course = course()}, false);
  EXPECT_TRUE(tester->exists(text("Accessible on : 01-01-2100 at 10:00 am")));
  EXPECT_FALSE(tester->exists(byKey(ValueKey<std::string>("view-pdf"))));

  Json released = dated;
  // Only strtotime changes and date_and_time still names 2100, so the number decides the release
  // and the other text is merely printed. It was a number before and is text here; the card has to
  // read both.
  released["strtotime"] = "1000";  // long past, as text
  show({.item = item(released), .isPurchased = true, .course = course()}, false);
  EXPECT_FALSE(tester->exists(engine::find::textContaining("Accessible on")));
  EXPECT_THROW(tester->tap(text("Mole Concept")), std::exception) << "the card itself takes no taps";
  tester->tap(byKey(ValueKey<std::string>("view-pdf")));
  tester->pumpAndSettle();
  tester->tap(engine::descendantOf(byType<PdfOptionBottomSheet>(), byType<engine::GestureDetector>()).first());
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(byType<MyPDFViewer>()));
  const auto& viewer = static_cast<const MyPDFViewer&>(tester->element(byType<MyPDFViewer>()).view());
  EXPECT_EQ(viewer.link, server.rootUrl() + "files/pdf/mole_concept.pdf") << "the item's file, not its pdf_link";
  // For a course document the bucket's type is the course id.
  EXPECT_EQ(viewer.bucket.type, "14");

  // A free course's document: no course, no lock.
  show({.item = item({{"material_type", "PDF"}, {"pdf_link", "p"}}), .isPurchased = false, .isFree = true, .hasCourse = false}, false);
  EXPECT_FALSE(tester->exists(engine::find::byIcon(engine::IconData{0xe897, "MaterialIcons", "lock"})));
  EXPECT_TRUE(tester->exists(byKey(ValueKey<std::string>("view-pdf"))));
}

TEST_F(ContentCardsTest, EachCertificateIsSavedUnderItsOwnName) {
  // The documents folder is pointed into the fixture's data directory before the page opens, so
  // the downloads land there, and the variable is removed again at the end.
  const auto documents = dataHome / "Documents";
  ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
  EXPECT_EQ(freeCertificateTitle(), "Certificate");
  open(std::make_shared<CertificateScreen>(enciphered(server.rootUrl() + "files/pdf/certificate.pdf")));
  // The page is opened once and saves twice. The first save takes the plain name; the second finds
  // it in use and gets " 2".
  for (const char* saved : {"Certificate.pdf", "Certificate 2.pdf"}) {
    tester->tap(byType<engine::FloatingActionButton>());
    ASSERT_TRUE(pumpUntil([&] { return tester->exists(engine::find::textContaining("Certificate downloaded successfully : \nDocuments/")); }))
        << tester->dumpTree();
    EXPECT_TRUE(std::filesystem::exists(documents / saved)) << saved;
    // Without this wait the first message would still be up on the second turn, pumpUntil would
    // return at once, and the file check could run before the second download had finished.
    tester->pump(std::chrono::seconds(3));  // the message closes itself
    tester->pumpAndSettle();
  }
  // The server now answers this address with status 500. A third save would have been named
  // "Certificate 3.pdf", so that is the name which must not appear.
  server.faults().set("/files/pdf/certificate.pdf", devserver::Fault{.kind = devserver::FaultKind::Envelope, .status = 500});
  tester->tap(byType<engine::FloatingActionButton>());
  EXPECT_TRUE(pumpUntil([&] { return tester->exists(text("Error downloading Certificate")); }));
  EXPECT_FALSE(std::filesystem::exists(documents / "Certificate 3.pdf"));

  // An address that does not decipher saves nothing.
  open(std::make_shared<CertificateScreen>("not enciphered"));
  tester->tap(byType<engine::FloatingActionButton>());
  EXPECT_TRUE(pumpUntil([&] { return tester->exists(text("Error downloading Certificate")); }));
  EXPECT_FALSE(std::filesystem::exists(documents / "Certificate 3.pdf"));
  ::unsetenv("XDG_DOCUMENTS_DIR");
}

}  // namespace
}  // namespace app
