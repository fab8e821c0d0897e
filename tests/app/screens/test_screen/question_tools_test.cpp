/*
 * Checks the tools around a question: the palette with its sections and tiles, section submission,
 * the answer limit, the section counts, the report dialog and the bookmark. Apart from the counts,
 * which are computed directly, the tests tap through the attempt screen and read the outcome from
 * the screen, the paper in its bloc or the devserver's request log. A check with shows also pumps
 * three seconds to let the message go, so what follows it sees a later moment.
 */
#include <gtest/gtest.h>

#include "app/helpers/test_helper.h"
#include "app/screens/test_screen/attempt_moves.h"
#include "app/screens/test_screen/test_end_drawer.h"
#include "app/ui/state_views.h"
#include "app/ui/test_question/save_question_status_widget.h"
#include "devserver/faults.h"
#include "tests/app/models/tests/question_rows.h"
#include "tests/app/screens/test_screen/test_screen_fixture.h"

namespace app {
namespace {

using engine::find::text;
using testing::TestScreenFixture;
using namespace std::chrono_literals;

class QuestionToolsTest : public TestScreenFixture {
 protected:
  // The text Marked for review serves as the sign of an open palette. As the assertion here only
  // leaves this helper, callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
  void openPalette() {
    press(withTooltip("Questions"));
    ASSERT_TRUE(tester->exists(text("Marked for review")));
  }
  bool paletteOpen() { return tester->exists(text("Marked for review")); }
  // Searches the grid only, since the same digits may also stand in a question, an option or a
  // count.
  const engine::Text& tileNumber(const std::string& number) {
    return dynamic_cast<const engine::Text&>(tester->element(descendantOf(engine::find::byType<engine::GridView>(), text(number))).view());
  }
};

TEST_F(QuestionToolsTest, ThePaletteCountsEachSectionAndJumpsWithinIt) {
  openAndWait(sampleTest());  // 10+10: timed per section
  // Question 1 is passed without an answer, and 13 then answers question 2. That is why tile 2 is
  // filled below and tile 1 is not.
  press(text("Save & Next"));
  press(htmlText("13"));
  settle();
  ASSERT_NO_FATAL_FAILURE(openPalette());
  EXPECT_TRUE(tester->exists(text("Quantitative Aptitude")));
  EXPECT_TRUE(tester->exists(text("Submit Section")));
  const auto tile = [](const char* number) { return descendantOf(engine::find::byType<engine::GridView>(), text(number)); };
  const auto inPalette = [](const char* title) { return descendantOf(engine::find::byType<TestEndDrawer>(), text(title)); };
  EXPECT_FALSE(tester->exists(tile("2"))) << "sections start collapsed";

  // Both sections are opened, because tile 4 belongs to Reasoning and is not built while that
  // section is collapsed.
  press(inPalette("Quantitative Aptitude"));
  press(inPalette("Reasoning"));
  EXPECT_EQ(tileNumber("2").style->color, engine::Colors::white) << "answered: filled";
  EXPECT_NE(tileNumber("1").style->color, engine::Colors::white);

  // The refused jump is tried first: an allowed one closes the palette. Tile 4 lies in the other
  // section, which a test timed per section does not let the user enter by a jump.
  press(tile("4"));
  EXPECT_TRUE(shows(kSectionSwitchMessage));
  EXPECT_TRUE(paletteOpen()) << "a refused tile keeps the palette open";
  press(tile("1"));
  EXPECT_FALSE(paletteOpen());
  EXPECT_EQ(questionShown(), "Question: 1/5");
}

TEST_F(QuestionToolsTest, SubmitSectionMovesOnAndInTheLastSectionAsksToSubmit) {
  openAndWait(sampleTest());
  ASSERT_NO_FATAL_FAILURE(openPalette());
  press(text("Submit Section"));
  press(text("NO"));
  EXPECT_EQ(currentNumber(), 1);
  // Pressed without opening the palette again, so this also relies on NO leaving it open.
  press(text("Submit Section"));
  press(text("YES"));
  settle();
  EXPECT_FALSE(paletteOpen());
  EXPECT_EQ(questionShown(), "Question: 4/5");

  ASSERT_NO_FATAL_FAILURE(openPalette());
  press(text("Submit Section"));
  // In the last section there is nowhere to move on to, so YES leads to a second question about
  // the whole test, and question 4 stays current.
  press(text("YES"));
  settle();
  EXPECT_TRUE(tester->exists(text("Are you sure you want to submit the Test?"))) << "the submission confirmation";
  EXPECT_EQ(currentNumber(), 4);
}

TEST_F(QuestionToolsTest, ASectionLimitRefusesOneAnswerTooManyAndBigNumbersFitTheirTiles) {
  // One section of 101 questions, of which 2 may be answered: the third answer is refused, and
  // tile 100 exists for the font check.
  ASSERT_NO_FATAL_FAILURE(openGenerated(101, 2));
  press(htmlText("A"));
  press(text("Save & Next"));
  press(htmlText("B"));
  press(text("Save & Next"));
  settle();
  press(htmlText("C"));
  EXPECT_TRUE(shows("Please attempt only 2 questions in this section"));
  const auto& paper = std::get<TestPaperLoaded>(bloc<TestPaperBloc>().state()).answerPaper;
  EXPECT_FALSE(paper.testSections[0].questions[2].isAnswered());
  // Back on question 2, which already counts towards the limit, so changing B to C leaves the
  // number of answers at 2.
  press(withTooltip("Previous question"));
  press(htmlText("C"));  // an answered question may still change its answer
  EXPECT_FALSE(shows("Please attempt only 2 questions in this section"));

  ASSERT_NO_FATAL_FAILURE(openPalette());
  EXPECT_FALSE(tester->exists(text("Submit Section"))) << "not timed per section";
  press(descendantOf(engine::find::byType<TestEndDrawer>(), text("Practice")));
  // Tile 100 lies far down the grid and has to be scrolled to before its view can be read.
  tester->scrollUntilVisible(descendantOf(engine::find::byType<TestEndDrawer>(), text("100")));
  EXPECT_EQ(tileNumber("100").style->fontSize, 11);
  EXPECT_EQ(tileNumber("99").style->fontSize, 14);
}

TEST_F(QuestionToolsTest, SectionCountsAndProgress) {
  auto section = [](std::vector<std::int64_t> states) {
    models::TestAnswerSection s;
    for (auto state : states) {
      models::QuestionDetails q;
      q.state = state;
      s.questions.push_back(q);
    }
    return s;
  };
  const auto marked = countSection(section({3, 3}));
  EXPECT_EQ(marked.marked, 2);
  EXPECT_DOUBLE_EQ(marked.progress(), 1.0);
  // An empty section must give 0 and not the result of dividing by zero.
  const auto none = countSection(section({}));
  EXPECT_EQ(none.unattempted + none.answered + none.marked, 0);
  EXPECT_DOUBLE_EQ(none.progress(), 0.0);
  // States 0 and 1 both count as unattempted, 2 as answered and 3 as marked, while 7 falls out of
  // the total. Progress is answered plus marked over the counted ones: (1 + 1) / 4.
  const auto mixed = countSection(section({0, 1, 2, 3, 7}));
  EXPECT_EQ(mixed.unattempted, 2) << "an untouched practice question counts as unattempted";
  EXPECT_EQ(mixed.answered, 1);
  EXPECT_DOUBLE_EQ(mixed.progress(), 2.0 / 4.0) << "other states are not counted";
}

TEST_F(QuestionToolsTest, AReportNeedsAnIssueAndReachesTheBackEnd) {
  openAndWait(sampleTest());
  press(withTooltip("Report"));
  press(text("Submit"));
  EXPECT_TRUE(shows("Select an issue"));
  EXPECT_TRUE(server.requestsTo("/api/Test_Series/report_question").empty()) << "nothing is sent";
  press(text("Formatting Issue"));
  press(text("Submit"));
  ASSERT_TRUE(pumpUntilShown(text("Question Reported Successfully")));
  EXPECT_EQ(server.requestsTo("/api/Test_Series/report_question").size(), 1u);
  tester->pump(1s);
  // The one route left is the attempt itself.
  EXPECT_EQ(tester->navigator().routes().size(), 1u) << "the dialog closed";
}

TEST_F(QuestionToolsTest, TheBookmarkShowsOnlyWhenSwitchedOnAndFollowsTheBackEnd) {
  auto& config = FlavorConfig::instance();
  // The configuration is shared through one instance and is set before the screen opens, so the
  // first page is already built without the bookmark.
  auto off = std::make_shared<ConfigurationModel>();
  off->testRemoteConfig.ENABLE_TEST_BOOKMARK = "0";
  config.remoteAppConfig = off;
  openAndWait(sampleTest());
  EXPECT_FALSE(tester->exists(withTooltip("Save")));

  auto on = std::make_shared<ConfigurationModel>();
  on->testRemoteConfig.ENABLE_TEST_BOOKMARK = "1";
  config.remoteAppConfig = on;
  // The list lives in the shared configuration too; an entry left in it could make the button
  // start as Saved.
  config.savedQuestionsList.clear();
  press(text("Save & Next"));  // a fresh page reads the switch
  press(withTooltip("Previous question"));
  ASSERT_TRUE(tester->exists(withTooltip("Save")));

  server.faults().set("/api/Test_Series/toggleSaveQuestion", devserver::Fault{});
  press(withTooltip("Save"));
  ASSERT_TRUE(pumpUntilShown(withTooltip("Save"))) << "a failed toggle keeps its look";
  EXPECT_TRUE(tester->exists(engine::find::byType<engine::SnackBar>())) << "and says why";
  EXPECT_TRUE(config.savedQuestionsList.empty());
  // Lets the error message run out before the next toggle.
  tester->pump(3s);

  server.faults().clearAll();
  press(withTooltip("Save"));
  ASSERT_TRUE(pumpUntilShown(withTooltip("Saved")));
  // A saved entry is matched by question and test together: the same question under test 4102 does
  // not count as saved.
  EXPECT_TRUE(isQuestionSaved(config.savedQuestionsList, "90101", "4101"));
  EXPECT_FALSE(isQuestionSaved(config.savedQuestionsList, "90101", "4102")) << "saved from this test only";
}

}  // namespace
}  // namespace app
