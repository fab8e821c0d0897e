// A student composes a practice test: the home's Test Maker tile, two test series, three of
// their sections, a count for each and a time limit; the custom test then runs in the test
// screen with the questions the back-end drew; checked by the window and by what the devserver
// received.
#include "tests/journeys/home_strip.h"

namespace journeys {
namespace {

class TestMakerJourney : public HomeStripJourney {
 protected:
  // Ticks the checkbox drawn on the card with `key`.
  void tickCard(const std::string& key) {
    const Shown card = reveal(withKey(key));
    for (const auto& box : findAll(ofType("Checkbox")))
      if (card.screen.contains(box.screen.center())) {
        clickOn(box);
        settle();
        return;
      }
    fail("the card " + key + " has no checkbox");
  }
};

TEST_F(TestMakerJourney, FromTheTileAStudentComposesAPracticeTestAndTakesItInTheTestScreen) {
  signIn();
  waitFor(ofType("Dashboard"));
  openTile("Test Maker");
  waitFor(text("Banking Prelims Practice"));
  waitFor(text("You can select upto 5 options"));
  waitFor(text("Selected 0/5"));
  shot("test-series");
  tickCard("test-maker-series-12");
  tickCard("test-maker-series-7");
  waitFor(text("Selected 2/5"));
  shot("test-series-ticked");
  click(text("Confirm"));

  waitFor(text("Select test sections:"));
  waitFor(withKey("test-maker-section-501"));
  const json firstPage = requestsTo("/api/Test_maker/test_section").back();
  EXPECT_EQ(firstPage.value("test_series_id", ""), "12,7");
  EXPECT_EQ(firstPage.value("start", ""), "0");
  for (const char* id : {"501", "503", "505"}) tickCard(std::string("test-maker-section-") + id);
  waitFor(text("Selected 3/5"));
  shot("sections-ticked");
  click(text("Confirm"));

  waitFor(text("Select number of questions from each section:"));
  waitFor(text("Max questions: 120"));
  enterInField(withKey("test-maker-count-501"), "10");
  enterInField(withKey("test-maker-count-503"), "05");
  enterInField(withKey("test-maker-count-505"), "20");
  enterInField(withKey("test-maker-time"), "45");
  shot("configuration");
  reveal(text("Submit"));
  click(text("Submit"));

  waitFor(containing("Question: 1/35"));
  waitFor(containing("Number Series, question 1: what is"));
  waitFor(text("Save & Next"));
  shot("custom-test");
  ASSERT_TRUE(pollUntil([&] { return !requestsTo("/api/Test_maker/generate_questions").empty(); }));
  const json sent = requestsTo("/api/Test_maker/generate_questions").back();
  EXPECT_EQ(sent.value("test_series_id", ""), "12,7");
  EXPECT_EQ(sent.value("total_time", ""), "45");
  const json sections = json::parse(sent.value("test_sections", "[]"));
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0].value("section_id", ""), "501");
  EXPECT_EQ(sections[0].value("number_of_questions", ""), "10");
  EXPECT_EQ(sections[1].value("number_of_questions", ""), "5") << "05 is sent as 5";
  EXPECT_EQ(sections[2].value("number_of_questions", ""), "20");
  click(text("Save & Next"));
  waitFor(containing("Question: 2/35"));
}

}  // namespace
}  // namespace journeys
