#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "app/models/catalogue/carried_value.h"

#include <fstream>

#include "app/api/security.h"
#include "app/config/flavor_config.h"
#include "app/screens/home/placeholders/pending_screen.h"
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
  static models::CourseRecordData item(Json fields) {
    Json map{{"id", "611"}, {"Title", "Mole Concept"}, {"course_id", "14"}, {"livestream_links", Json::array()},
             {"low_latency_enabled", false}, {"links", Json::array()}, {"test_title_id", "76"}, {"quiz_title_id", "-1"}};
    if (fields.is_object()) map.update(fields);
    return models::CourseRecordData::fromJson(map);
  }
  static models::AllCourseData course() {
    return models::AllCourseData::fromJson(Json{{"id", "14"}, {"course_name", "Chemistry"}, {"course_thumbnail", ""}});
  }
  void show(RecordedCardOptions options, bool video) {
    if (video) open(std::make_shared<CourseRecordedVideoCard>(std::move(options)));
    else open(std::make_shared<CourseRecordedPDFCard>(std::move(options)));
  }
  std::size_t routes() const { return tester->navigator().routes().size(); }
};

TEST_F(ContentCardsTest, ALockedVideoSaysWhyOnTheCardAndItsButtonsDoNothing) {
  show({.item = item({}), .isPurchased = false, .isFree = false, .course = course()}, true);
  const std::size_t before = routes();
  for (const char* button : {"Watch ", "Attempt test"}) {
    tester->tap(text(button));
    tester->pumpAndSettle();
    EXPECT_EQ(routes(), before) << button;
  }
  EXPECT_FALSE(tester->exists(text("Attempt quiz"))) << "no quiz attached";
  EXPECT_FALSE(tester->exists(text("You have to purchase the course to view this video")));
  tester->tap(byType<CourseRecordedVideoCard>());
  tester->pump();
  EXPECT_TRUE(tester->exists(text("You have to purchase the course to view this video")));

  // Free by its number 1: the test opens, with the item's purchase.
  const auto free = item({{"free_flag", 1}, {"is_purchased", "1"}});
  show({.item = free, .isPurchased = false, .isFree = models::textForm(free.freeFlag) == "1", .course = course()}, true);
  tester->tap(text("Attempt test"));
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(byType<TestTitleByIdScreen>()));
  const auto& test = static_cast<const TestTitleByIdScreen&>(tester->element(byType<TestTitleByIdScreen>()).view());
  EXPECT_EQ(test.testId, "76");
  EXPECT_TRUE(test.isPurchased);
}

TEST_F(ContentCardsTest, AVideosPdfPictureOffersItsPdfsOrSaysToBuy) {
  const std::string first = enciphered(server.rootUrl() + "files/pdf/first.pdf");
  show({.item = item({{"pdf_link", first}}), .isPurchased = false, .isFree = false, .course = course()}, true);
  tester->tap(byKey(ValueKey<std::string>("view-pdf")));
  tester->pump();
  EXPECT_TRUE(tester->exists(text("Purchase the course to view this content")));
  EXPECT_FALSE(tester->exists(byType<PdfOptionBottomSheet>()));

  show({.item = item({{"pdf_link", first}}), .isPurchased = true, .course = course()}, true);
  tester->tap(byKey(ValueKey<std::string>("view-pdf")));
  tester->pumpAndSettle();
  tester->tap(engine::descendantOf(byType<PdfOptionBottomSheet>(), byType<engine::GestureDetector>()).first());
  tester->pumpAndSettle();
  ASSERT_TRUE(tester->exists(byType<MyPDFViewer>()));
  EXPECT_EQ(static_cast<const MyPDFViewer&>(tester->element(byType<MyPDFViewer>()).view()).link, server.rootUrl() + "files/pdf/first.pdf");
}

TEST_F(ContentCardsTest, ADocumentIsHeldBackUntilItsReleaseThenOpensItsOwnFile) {
  const std::string file = enciphered(server.rootUrl() + "files/pdf/mole_concept.pdf");
  const Json dated{{"material_type", "PDF"}, {"file_link", file}, {"pdf_link", "p"}, {"date_and_time", "01-01-2100 at 10:00 am"},
                   {"strtotime", 4102466400}};
  show({.item = item(dated), .isPurchased = true, .course = course()}, false);
  EXPECT_TRUE(tester->exists(text("Accessible on : 01-01-2100 at 10:00 am")));
  EXPECT_FALSE(tester->exists(byKey(ValueKey<std::string>("view-pdf"))));

  Json released = dated;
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
  EXPECT_EQ(viewer.bucket.type, "14");

  // A free course's document: no course, no lock.
  show({.item = item({{"material_type", "PDF"}, {"pdf_link", "p"}}), .isPurchased = false, .isFree = true, .hasCourse = false}, false);
  EXPECT_FALSE(tester->exists(engine::find::byIcon(engine::IconData{0xe897, "MaterialIcons", "lock"})));
  EXPECT_TRUE(tester->exists(byKey(ValueKey<std::string>("view-pdf"))));
}

TEST_F(ContentCardsTest, EachCertificateIsSavedUnderItsOwnName) {
  const auto documents = dataHome / "Documents";
  ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
  EXPECT_EQ(freeCertificateTitle(), "Certificate");
  open(std::make_shared<CertificateScreen>(enciphered(server.rootUrl() + "files/pdf/certificate.pdf")));
  for (const char* saved : {"Certificate.pdf", "Certificate 2.pdf"}) {
    tester->tap(byType<engine::FloatingActionButton>());
    ASSERT_TRUE(pumpUntil([&] { return tester->exists(engine::find::textContaining("Certificate downloaded successfully : \nDocuments/")); }))
        << tester->dumpTree();
    EXPECT_TRUE(std::filesystem::exists(documents / saved)) << saved;
    tester->pump(std::chrono::seconds(3));  // the message closes itself
    tester->pumpAndSettle();
  }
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
