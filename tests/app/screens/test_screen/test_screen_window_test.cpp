/*
 * Runs the sample test in a real offscreen window and checks what the simulated tester cannot:
 * positions, painted colours and the height of a web page. The fixture signs in, fetches the test
 * from the development server and opens it through a button, after which a driver taps, waits and
 * grabs pictures of the window. One test follows the section pills, the palette and a maths
 * question, the other the submission dialog up to the result. Work finishes asynchronously here,
 * so a step waits for its view before measuring or tapping it. The grabbed pictures are also saved
 * to the test output directory.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/screens/test_result/view_result_dialog_box.h"
#include "app/blocs/question_number/question_number_bloc.h"
#include "app/helpers/page_route.h"
#include "app/models/tests/test_title_response_model.h"
#include "app/screens/test_screen/test_end_drawer.h"
#include "app/screens/test_screen/test_screen.h"
#include "app/ui/state_views.h"
#include "app/helpers/text_helpers.h"
#include "app/ui/test_html/html_height_cache.h"
#include "app/ui/test_html/test_html_loader.h"
#include "app/ui/test_html/test_html_widget_selector.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::text;
using engine::find::textContaining;

// The sample test's attempt in the real (offscreen) window, signed in as the sample student.
class TestScreenWindowTest : public testing::RealWindowFixture {
 protected:
  // Shows a page with a single button, loads the test's record, then taps the button to push the
  // test screen. The user's id and token are stored first, and the button is tapped once those
  // writes and the request are done.
  void openSampleTest() {
    auto& prefs = storage::LocalRepo::sharedPreferences();
    auto token = prefs.set(storage::keys::kAuthorization, "tok-asha-101");
    auto user = prefs.set(storage::keys::kUserId, "101");
    // Shared between this function and the button's callback. It is empty when the button is built
    // and filled once the request returns; the callback reads it at the tap, so filling it later
    // works.
    auto record = std::make_shared<models::TestTitleData>();
    controller->setRootView(Mirelo(NetworkHelper(), engine::Builder([record](engine::BuildContext& context) -> engine::ViewRef {
      return engine::Scaffold({.body = engine::Center({.child = engine::TextButton(
                                   {.onPressed =
                                        [&context, record] {
                                          // The question number lives in a bloc above the screen,
                                          // so it is set to 1 before the screen is pushed.
                                          context.read<QuestionNumberBloc>().add(UpdateCurrentQuestionNumberEvent{1});
                                          moveTo(context, std::make_shared<TestScreen>(TestScreenOptions{.testTitleData = *record, .subjectId = "311"}));
                                        },
                                    .child = engine::Text("open")})})});
    })));
    driver = std::make_unique<engine::testing::QtDriver>(*controller);
    auto tests = NetworkHelper().getTestSeries(
        testing::Json{{"start", "-1"}, {"testseriesid", "31"}, {"userid", "101"}, {"subject_id", "311"}});
    // The three results become ready while the event loop is pumped; get() below is called after
    // that and has nothing left to wait for.
    ASSERT_TRUE(driver->pumpUntil([&] { return token.isReady() && user.isReady() && tests.isReady(); }));
    *record = tests.get().testTitles.at(0);
    ASSERT_TRUE(driver->waitFor(text("open")));
    driver->tap(text("open"));
    ASSERT_TRUE(driver->waitFor(text("Question: 1/5"), std::chrono::seconds(20))) << driver->dumpTree();
  }
  // Asks for the whole rectangle inside the window, not just its centre, so a button cut off at an
  // edge fails. A failure is reported and the test goes on.
  void expectInsideWindow(const engine::Finder& finder) {
    EXPECT_TRUE(controller->rect().contains(driver->rectOf(finder))) << finder.description() << " is off the window";
  }
};

// Goes from the bar and pills through the palette to question 3, whose maths is drawn by a web
// page. The order matters: tapping tile 3 in the palette is what opens the maths question.
TEST_F(TestScreenWindowTest, TheBarPillsPaletteAndAMathsPageAreLaidOutInTheWindow) {
  openSampleTest();
  // The search is limited to the list view because the palette shows the same section titles.
  const auto pill = [](const char* title) { return descendantOf(engine::find::byType<engine::ListView>(), text(title)).first(); };
  for (const char* shown : {"Save & Next", "Clear Response", "00:10:00"}) ASSERT_TRUE(driver->waitFor(text(shown))) << shown;
  for (const char* shown : {"Save & Next", "Clear Response"}) expectInsideWindow(text(shown));
  expectInsideWindow(pill("Quantitative Aptitude"));
  expectInsideWindow(pill("Reasoning"));
  const QImage first = driver->grab();
  first.save(BF_TEST_OUTPUT_DIR "/test_screen.png");
  const QRect current = driver->rectOf(pill("Quantitative Aptitude"));
  // The pixel lies 4 to the left of the title, at its middle height, so it shows the pill's fill
  // and not a letter. Lightness runs from 0 for black to 255 for white; the limits 60 and 200
  // leave room for shades.
  EXPECT_LT(QColor(first.pixel(current.left() - 4, current.center().y())).lightness(), 60) << "the current section's pill is black";
  const QRect other = driver->rectOf(pill("Reasoning"));
  EXPECT_GT(QColor(first.pixel(other.left() - 4, other.center().y())).lightness(), 200) << "the others are light";

  // The palette button is an icon without text, so its tooltip identifies it.
  driver->tap(engine::find::byPredicate("palette button", [](const engine::Element& e) {
    auto* button = dynamic_cast<const engine::IconButton*>(&e.view());
    return button && button->tooltip == "Questions";
  }));
  ASSERT_TRUE(driver->waitFor(text("Marked for review")));
  // Limits a search to the drawer, since the section title also stands in a pill on the page
  // behind.
  const auto inPalette = [](const engine::Finder& finder) { return descendantOf(engine::find::byType<TestEndDrawer>(), finder); };
  // The section is tapped before its tiles are looked for; the wait below covers the time they
  // need to appear.
  driver->tap(inPalette(text("Quantitative Aptitude")));
  const auto tile3 = descendantOf(engine::find::byType<engine::GridView>(), text("3"));
  ASSERT_TRUE(driver->waitFor(tile3));
  const QRect legend = driver->rectOf(text("Marked for review"));
  // The legend must lie within the last 280 pixels: in a window 1000 wide, its left edge may not
  // be below 720.
  EXPECT_GE(legend.left(), controller->width() - 280) << "the palette is 280 wide at the right";
  expectInsideWindow(inPalette(text("Submit Test")));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/test_palette.png");
  driver->tap(tile3);
  ASSERT_TRUE(driver->waitFor(text("Question: 3/5")));

  // The maths question: its page, with KaTeX from the installed files, measures itself and
  // reports the height through its channel (a page that never reports would get 100 from the
  // fallback, which is not remembered).
  std::ifstream file(BF_SOURCE_DIR "/devserver/data/tests/papers/4101_en.json");
  const auto rows = nlohmann::json::parse(file);
  // The height cache is keyed by the processed HTML, so the test runs the raw question through the
  // same function to get the same key. Row 2 counts from 0 and is question 3.
  const std::string shown = _processHtml(rows.at(2).at("question").get<std::string>());
  ASSERT_TRUE(UIHelper::containsMathTag(shown));
  EXPECT_TRUE(driver->pumpUntil([&] { return HtmlHeightCache::instance().getHeight(shown).has_value(); }, std::chrono::seconds(15)))
      << "the page reported its height";
  const auto page = engine::find::byType<engine::WebView>().first();
  // The box grows to the reported height over 300 ms.
  EXPECT_TRUE(driver->pumpUntil([&] { return driver->rectOf(page).height() > 20; }, std::chrono::seconds(10)));
  // A missing height becomes 0 here, which fails the next check instead of throwing.
  const double reported = HtmlHeightCache::instance().getHeight(shown).value_or(0);
  EXPECT_GT(reported, 20);
  // The reported height is fractional while the rectangle has whole pixels, so a difference of 1
  // is accepted.
  EXPECT_TRUE(driver->pumpUntil([&] { return std::abs(driver->rectOf(page).height() - reported) <= 1; }, std::chrono::seconds(5)))
      << "the page is shown at the height it reported";
  expectInsideWindow(page);
  driver->grab().save(BF_TEST_OUTPUT_DIR "/test_maths.png");
}

// Submits from the palette and checks the dialog's place, the dimming behind it and its card, then
// that YES sends the attempt once and opens the result. Colours are compared with a picture taken
// before the dialog.
TEST_F(TestScreenWindowTest, TheSubmissionDialogStandsOverTheAttemptAndLeadsToTheResult) {
  openSampleTest();
  ASSERT_TRUE(driver->waitFor(text("Save & Next")));
  // Must be taken before the palette and dialog open, as it is the undimmed reference for the
  // pixel compared below.
  const QImage attempt = driver->grab();
  driver->tap(engine::find::byPredicate("palette button", [](const engine::Element& e) {
    auto* button = dynamic_cast<const engine::IconButton*>(&e.view());
    return button && button->tooltip == "Questions";
  }));
  ASSERT_TRUE(driver->waitFor(text("Marked for review")));
  driver->tap(descendantOf(engine::find::byType<TestEndDrawer>(), text("Submit Test")));
  const auto question = text("Are you sure you want to submit the Test?");
  ASSERT_TRUE(driver->waitFor(question));
  ASSERT_TRUE(driver->waitFor(text("YES")));
  for (const char* button : {"YES", "NO"}) expectInsideWindow(text(button));
  expectInsideWindow(question);
  const QRect dialog = driver->rectOf(engine::find::byType<engine::Dialog>());
  EXPECT_NEAR(dialog.center().x(), controller->rect().center().x(), 2) << "the dialog is centred";
  const QImage shown = driver->grab();
  shown.save(BF_TEST_OUTPUT_DIR "/test_submission.png");
  // Right of the card, over the question page's white.
  const QPoint beside((dialog.right() + controller->width()) / 2, dialog.center().y());
  // Compares the same pixel in both pictures, so the check does not depend on the page's exact
  // colour; it must be more than 40 darker.
  EXPECT_LT(QColor(shown.pixel(beside)).lightness(), QColor(attempt.pixel(beside)).lightness() - 40) << "the attempt is dimmed behind it";
  const QRect yes = driver->rectOf(text("YES"));
  // Between the question's lower edge and the top of YES the card is blank, so the pixel shows its
  // background and not text.
  const QPoint onCard(yes.center().x(), (driver->rectOf(question).bottom() + yes.top()) / 2);
  EXPECT_GT(QColor(shown.pixel(onCard)).lightness(), 240) << "on a white card";
  // A tap beside the dialog does not close it.
  driver->tapAt(beside);
  EXPECT_TRUE(driver->waitFor(question));

  driver->tap(text("YES"));
  ASSERT_TRUE(driver->waitFor(engine::find::byType<ViewResultDialogBox>(), std::chrono::seconds(20)));
  const auto ends = server.requestsTo("/api/Test_Series/end_test_attemptv4");
  // Exactly one request, so a submission sent twice fails as well.
  ASSERT_EQ(ends.size(), 1u);
  // The answer field must contain a path under the server's file store.
  EXPECT_NE(ends.front().at("answer").find("/bucket/files/"), std::string::npos);
}

}  // namespace
}  // namespace app
