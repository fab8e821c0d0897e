/*
 * Walks once through the whole test maker in a real window: choosing a series, emptying and
 * refilling the selection, searching, paging sections, entering counts and starting the custom
 * test. Each step relies on the state the previous one left, so the order of the blocks matters.
 * Besides looking for texts, it compares rectangles with the window and searches grabbed images
 * for colours, which shows that borders and icons are really painted. Pictures of the stages are
 * saved to the test output directory.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <nlohmann/json.hpp>

#include "app/helpers/page_route.h"
#include "app/screens/test_maker/test_maker_home_screen.h"
#include "app/screens/test_maker/test_maker_sections_screen.h"
#include "app/screens/test_screen/test_screen.h"
#include "app/storage/local_repo.h"
#include "engine/widgets/widgets.h"
#include "tests/app/screens/login/real_window_fixture.h"

namespace app {
namespace {

using engine::find::byKey;
using engine::find::byType;
using engine::find::text;

engine::Finder keyed(const std::string& name) { return byKey(engine::ValueKey<std::string>(name)); }
engine::Finder tick(const std::string& card) { return engine::descendantOf(keyed(card), byType<engine::Checkbox>()); }

// The test maker's three steps in the real (offscreen) window, under the app's own providers,
// signed in as the sample student.
class TestMakerWindowTest : public testing::RealWindowFixture {
 protected:
  // Signed in with the back-end's configuration stored, as the start-up leaves them; then the
  // test maker opened.
  void openTestMaker() {
    // The press handler keeps a reference to the builder's context, so the button must be pressed
    // while this page is still mounted.
    showSignedIn(engine::Builder([](engine::BuildContext& context) -> engine::ViewRef {
      return engine::Scaffold({.body = engine::Center(engine::TextButton(
                                   {.onPressed = [&context] { moveTo(context, std::make_shared<TestMakerHomeScreen>()); },
                                    .child = engine::Text("open")}))});
    }));
    auto configuration = NetworkHelper().getConfiguration();
    // Waiting through the driver keeps the window running while the answer is on its way; get() is
    // called once it is ready.
    ASSERT_TRUE(driver->pumpUntil([&] { return configuration.isReady(); }));
    storage::LocalRepo().setConfiguration(configuration.get());
    ASSERT_TRUE(driver->waitFor(text("open")));
    driver->tap(text("open"));
  }
  // Whether some pixel of `rect` is near `colour`.
  bool shows(const QImage& image, const QRect& rect, QColor colour) {
    // QRect's bottom() and right() are the last row and column inside it (top 10 and height 5 end
    // at 14), hence the inclusive bounds.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // Each channel may be up to 39 off, which allows for smoothed edges. Against the blue
        // 0x2196F3 (33, 150, 243), white fails on red alone: 255 - 33 = 222.
        if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 && std::abs(c.blue() - colour.blue()) < 40)
          return true;
      }
    return false;
  }
  // The card's left edge, where its border runs.
  static QRect leftEdge(const QRect& card) { return QRect(card.left(), card.top() + 8, 14, card.height() - 16); }
};

TEST_F(TestMakerWindowTest, TheStepsFitTheWindowAndShowTheirChoicesAndErrors) {
  openTestMaker();
  // The first load gets a longer limit, and the tree is printed if the list still does not come.
  ASSERT_TRUE(driver->waitFor(text("Banking Prelims Practice"), std::chrono::seconds(20))) << driver->dumpTree();
  const QRect window = controller->rect();
  EXPECT_TRUE(shows(driver->grab(), driver->rectOf(text("Test Series")), QColor(0x21, 0x21, 0x21))) << "the heading reads on the page";
  EXPECT_TRUE(window.contains(driver->rectOf(text("Confirm"))));
  EXPECT_TRUE(window.contains(driver->rectOf(keyed("test-maker-selection-chip"))));
  const QRect card = driver->rectOf(keyed("test-maker-series-7"));
  // The same strip is examined before and after the tick, so the blue found later can only come
  // from the change of state.
  EXPECT_FALSE(shows(driver->grab(), leftEdge(card), QColor(0x21, 0x96, 0xF3))) << "an unticked card has no border";
  driver->tap(tick("test-maker-series-7"));
  ASSERT_TRUE(driver->waitFor(text("Selected 1/5")));
  // One more frame, so that the image grabbed next has the ticked state painted.
  driver->pump();
  EXPECT_TRUE(shows(driver->grab(), leftEdge(driver->rectOf(keyed("test-maker-series-7"))), QColor(0x21, 0x96, 0xF3)))
      << "a ticked card's border is blue";
  expectDrawn(keyed("test-maker-series-list"));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/test_maker_home.png");

  // The chip's sheet lists the selection with remove icons and closes itself once emptied.
  driver->tap(keyed("test-maker-selection-chip"));
  ASSERT_TRUE(driver->waitFor(text("    Selected :")));
  const auto remove = engine::find::byPredicate("remove", [](const engine::Element& e) {
    auto* button = dynamic_cast<const engine::IconButton*>(&e.view());
    return button && button->tooltip == "Remove";
  });
  EXPECT_TRUE(window.contains(driver->rectOf(remove)));
  // With a single card selected the sheet must begin in the lower half of the window; one that
  // always took the full height would fail here.
  EXPECT_GT(driver->rectOf(text("    Selected :")).top(), window.height() / 2) << "the sheet is as tall as its cards";
  EXPECT_TRUE(shows(driver->grab(), driver->rectOf(remove), QColor(0xF4, 0x43, 0x36))) << "the remove icon is red";
  driver->grab().save(BF_TEST_OUTPUT_DIR "/test_maker_sheet.png");
  driver->tap(remove);
  ASSERT_TRUE(driver->waitUntilGone(text("    Selected :"))) << "the emptied sheet closes";
  ASSERT_TRUE(driver->waitFor(text("Selected 0/5")));
  // Ticked again because the sheet emptied the selection, and Confirm further down needs a series.
  driver->tap(tick("test-maker-series-7"));
  ASSERT_TRUE(driver->waitFor(text("Selected 1/5")));

  // The search box opens under its label and filters after the pause.
  driver->tap(keyed("test-maker-search-toggle"));
  ASSERT_TRUE(driver->waitFor(keyed("test-maker-search")));
  // The field grows open over 300 ms; a student types once it is whole.
  ASSERT_TRUE(driver->pumpUntil([&] {
    // The native line edit has its full height while the view around it is still growing, so the
    // view's rectangle reaching that height marks the end of the opening.
    const auto* edit = controller->findChild<QLineEdit*>();
    return edit && driver->rectOf(keyed("test-maker-search")).height() >= edit->height();
  })) << "the search field opens to its full height";
  driver->enterText(keyed("test-maker-search"), "drill");
  ASSERT_TRUE(driver->waitUntilGone(text("Banking Prelims Practice")));
  EXPECT_TRUE(driver->exists(text("Reasoning Drill")));
  const QRect field = driver->rectOf(keyed("test-maker-search"));
  EXPECT_GT(field.top(), driver->rectOf(text("Select test series:")).bottom()) << "the field opens under the label";
  // Closing the box drops the filter, which brings the hidden series back before moving on.
  driver->tap(keyed("test-maker-search-toggle"));
  ASSERT_TRUE(driver->waitFor(text("Banking Prelims Practice")));

  // The sections of series 7, paged by the wheel.
  driver->tap(text("Confirm"));
  ASSERT_TRUE(driver->waitFor(keyed("test-maker-section-514"), std::chrono::seconds(20))) << driver->dumpTree();
  EXPECT_TRUE(driver->exists(text("Select test sections:")));
  // Turns the wheel at most twelve times and stops as soon as the second page has been asked for,
  // so the test does not depend on how far one turn scrolls.
  for (int turn = 0; turn < 12 && server.requestsTo("/api/Test_maker/test_section").size() < 2; ++turn) {
    driver->wheel(keyed("test-maker-sections-list"), QPoint(0, -360));
    driver->pump();
  }
  // The request may still be on its way when the loop ends, so it is waited for here before its
  // "start" is read.
  ASSERT_TRUE(driver->pumpUntil([&] { return server.requestsTo("/api/Test_maker/test_section").size() >= 2; }))
      << "the end of the list asks for the next page";
  EXPECT_EQ(server.requestsTo("/api/Test_maker/test_section").back().at("start"), "10");
  // Section 525 arrives with the second page, so ticking it also shows that added rows can be
  // used.
  ASSERT_TRUE(driver->waitFor(keyed("test-maker-section-525")));
  driver->tap(tick("test-maker-section-525"));
  ASSERT_TRUE(driver->waitFor(text("Selected 1/5")));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/test_maker_sections.png");

  // The configuration: the cap's message and the field's red border.
  driver->tap(text("Confirm"));
  ASSERT_TRUE(driver->waitFor(text("Max questions: 25")));
  // 30 is above this section's 25 and brings the message; the 4 typed later is within it and makes
  // the message go.
  driver->enterText(keyed("test-maker-count-525"), "30");
  ASSERT_TRUE(driver->waitFor(text("Max allowed is 25 questions")));
  driver->pump();
  // Measured after the message has appeared, since the error text may change the layout.
  const QRect count = driver->rectOf(keyed("test-maker-count-525"));
  EXPECT_TRUE(window.contains(count));
  EXPECT_TRUE(shows(driver->grab(), count, QColor(0xF4, 0x43, 0x36))) << "the field's border is red";
  EXPECT_TRUE(window.contains(driver->rectOf(text("Submit"))));
  driver->grab().save(BF_TEST_OUTPUT_DIR "/test_maker_configuration.png");

  driver->enterText(keyed("test-maker-count-525"), "4");
  ASSERT_TRUE(driver->waitUntilGone(text("Max allowed is 25 questions")));
  driver->enterText(keyed("test-maker-time"), "15");
  driver->tap(text("Submit"));
  // The 4 questions asked of the single section become the length of the test, hence "1/4".
  ASSERT_TRUE(driver->waitFor(engine::find::textContaining("Question: 1/4"), std::chrono::seconds(20))) << driver->dumpTree();
  expectDrawn(byType<TestScreen>());
  driver->grab().save(BF_TEST_OUTPUT_DIR "/test_maker_custom_test.png");
}

}  // namespace
}  // namespace app
