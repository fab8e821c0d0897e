/*
 * Draws the reading screens in an offscreen window and checks where things stand and what is
 * painted, which the headless tests do not cover. Each test opens a screen signed in, waits for a
 * known title from the server, then compares rectangles of cards, titles and pictures. The driver
 * scrolls with wheel events where a row lies further down, and each test saves a picture of the
 * window.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/screens/job_alerts/job_alerts.h"
#include "app/screens/notes/notes_card.h"
#include "app/screens/notes2/notes2.h"
#include "app/screens/study_material/books_card.h"
#include "app/screens/study_material/study_material_screens.h"
#include "app/ui/image_builder.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::byType;
using engine::find::text;

// The reading screens in the real (offscreen) window, signed in as the sample student.
class ContentWindowTest : public testing::RealWindowFixture {
 protected:
  // The base fixture is set up first; image loading is installed before a test opens its screen,
  // as the cover check needs real pictures.
  void SetUp() override {
    RealWindowFixture::SetUp();
    installNetworkImages();  // as the program's start does
  }
  // True only if the whole widget lies in the window; one cut off at the edge fails.
  bool inside(const engine::Finder& finder) { return controller->rect().contains(driver->rectOf(finder)); }
};

TEST_F(ContentWindowTest, ABookShowsItsCoverAboveItsTitleAndANoteItsIconBesideIt) {
  openSignedIn(std::make_shared<EBooks>("E-Books"));
  const auto book = text("Physics Formula Handbook");
  ASSERT_TRUE(driver->waitFor(book, std::chrono::seconds(20))) << driver->dumpTree();
  const QRect card = driver->rectOf(byType<BooksCard>().first());
  const QRect title = driver->rectOf(book);
  // A card 400 wide has a cover about 400 * 9 / 16 = 225 high, so the title must start more than
  // 205 below the card's top. The 20 allows for insets.
  EXPECT_GT(title.top(), card.top() + card.width() * 9 / 16 - 20) << "the 16:9 cover stands above the title";
  EXPECT_TRUE(inside(text("View").first()));
  // The cover picture comes: the cover's box is no longer one flat placeholder colour.
  const QRect cover(card.left() + 12, card.top() + 12, card.width() - 24, card.width() * 9 / 16 - 24);
  // Compares every fifth pixel with the corner's colour. A flat placeholder gives no differences;
  // a picture must give over 100, out of some 3000 samples on a 400-wide card. The window is
  // grabbed afresh on each call, since the picture arrives later.
  auto coverDrawn = [&] {
    const QImage image = driver->grab();
    const QColor flat = image.pixelColor(cover.topLeft());
    int differing = 0;
    for (int y = cover.top(); y < cover.bottom(); y += 5)
      for (int x = cover.left(); x < cover.right(); x += 5) {
        const QColor c = image.pixelColor(x, y);
        // The differences of the three channels are added up, so small shifts in shade do not
        // count.
        if (std::abs(c.red() - flat.red()) + std::abs(c.green() - flat.green()) + std::abs(c.blue() - flat.blue()) > 60) ++differing;
      }
    return differing > 100;
  };
  EXPECT_TRUE(driver->pumpUntil(coverDrawn)) << "the cover picture shows";
  const QImage shot = driver->grab();
  shot.save(BF_TEST_OUTPUT_DIR "/ebooks.png");

  // Wheels down until the note's title exists, giving up after 12 turns so that a missing row
  // fails the assertion instead of looping forever.
  for (int turn = 0; turn < 12 && !driver->exists(text("Previous Year Papers: Physics")); ++turn) driver->wheel(book, QPoint(0, -360));
  ASSERT_TRUE(driver->waitFor(text("Previous Year Papers: Physics")));
  const QRect noteIcon = driver->rectOf(engine::descendantOf(byType<NotesCard>(), byType<engine::Image>()).first());
  const QRect noteTitle = driver->rectOf(text("Previous Year Papers: Physics"));
  EXPECT_EQ(noteIcon.width(), 70);
  EXPECT_GT(noteTitle.left(), noteIcon.right()) << "the title stands beside the icon";
  // The last "Buy Now" is taken because earlier cards in the list may carry one too.
  EXPECT_GT(driver->rectOf(text("Buy Now").last()).top(), noteTitle.bottom()) << "the purchase row under the title";
}

TEST_F(ContentWindowTest, AJobAlertCardIsAHundredAndTenHighWithItsPictureOnTheLeft) {
  openSignedIn(std::make_shared<JobAlertVacancy>("Vacancy", true));
  const auto title = text("Railway Recruitment: 12,000 Technician Posts");
  ASSERT_TRUE(driver->waitFor(title, std::chrono::seconds(20))) << driver->dumpTree();
  const QRect card = driver->rectOf(byType<VacancyCard>().first());
  // 110 plus two margins of 5 makes 120, so 118 to 122 passes.
  EXPECT_NEAR(card.height(), 110 + 2 * 5, 2) << "110 high, with 5 of margin above and below";
  EXPECT_GT(driver->rectOf(title).left(), card.left() + 130) << "beside the 130-wide picture";
  EXPECT_LT(driver->rectOf(text("Vacancy")).bottom(), card.top()) << "the heading above the list";
  EXPECT_TRUE(inside(text("View").first()));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/job_alerts.png");
}

TEST_F(ContentWindowTest, NotesPdfsBringTheNextPageAtTheEndOfTheList) {
  // Opened directly on one category, without going through the list of categories.
  openSignedIn(std::make_shared<Notes2PdfsByCategory>(models::Notes2CategoryData{"Quant Practice Sets"}, true));
  ASSERT_TRUE(driver->waitFor(text("Quant Practice Set 1"), std::chrono::seconds(20))) << driver->dumpTree();
  // Each turn waits a moment for the next page, which may come while the list is at its end.
  for (int turn = 0; turn < 40 && !driver->waitFor(text("Quant Practice Set 25"), std::chrono::milliseconds(500)); ++turn)
    driver->wheel(engine::find::byKey(engine::ValueKey<std::string>("notes2-pdfs")), QPoint(0, -720));
  // A page holds 20 sets, so number 25 can only come from the second request.
  ASSERT_TRUE(driver->waitFor(text("Quant Practice Set 25"), std::chrono::seconds(20))) << "the next page came at the end";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/notes2_pdfs.png");
}

}  // namespace
}  // namespace app
