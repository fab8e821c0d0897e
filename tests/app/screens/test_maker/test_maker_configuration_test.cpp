/*
 * Follows a custom test from the typed question counts to the questions drawn by the server. The
 * first tests check the rules on their own: the cap per section, the messages while typing and on
 * submitting, the time limit, and the record and request body built from them. The screen tests
 * then type into the real fields and submit, which checks the time limit, the counts and the
 * stored configuration in that order. Only when all three hold does the test screen open, and it
 * is there that the generate request is sent.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/models/json.h"
#include "app/storage/local_repo.h"
#include "engine/widgets/widgets.h"
#include "platform/text/date_parse.h"
#include "tests/app/screens/test_maker/test_maker_fixture.h"

namespace app::testing {
namespace {

using engine::find::byType;
using engine::find::text;
using models::Json;
using models::TestMakerSectionData;

// The maximum is text, as in the record, so that unreadable values can be tried too.
TestMakerSectionData section(const char* id, const char* title, const char* maxQuestions) {
  return {.sectionId = id, .sectionImageLink = "", .sectionTitle = title, .maxQuestions = maxQuestions};
}

TEST(TestMakerCountsTest, ACountIsCheckedAgainstItsSectionsCapAsTypedAndOnSubmit) {
  // The cap is the smaller of the section's maximum and 50: 120 gives 50, while 8 stays 8.
  EXPECT_EQ(test_maker::sectionCap(section("1", "A", "120")), 50);
  EXPECT_EQ(test_maker::sectionCap(section("1", "A", "8")), 8);
  EXPECT_EQ(test_maker::sectionCap(section("1", "A", "many")), 50) << "an unreadable maximum leaves the general cap";
  // Each row gives the message while typing and the one on submitting. Empty, blank and zero
  // counts are tolerated while typing and refused only on submitting; a count over the cap, a sign
  // or a letter is refused by both. A leading zero does no harm: "05" is 5, whereas "00" is still
  // zero.
  struct Case {
    const char* typed;
    std::int64_t cap;
    std::optional<std::string> live, submitted;
  } cases[] = {
      {"", 50, std::nullopt, "Please enter a valid number"},
      {"  ", 50, std::nullopt, "Please enter a valid number"},
      {"0", 50, std::nullopt, "Please enter a valid number"},
      {"00", 8, std::nullopt, "Please enter a valid number"},
      {"05", 50, std::nullopt, std::nullopt},
      {"50", 50, std::nullopt, std::nullopt},
      {"60", 50, "Max allowed is 50 questions", "Max allowed is 50 questions"},
      {"9", 8, "Max allowed is 8 questions", "Max allowed is 8 questions"},
      {"-3", 50, "Please enter a valid number", "Please enter a valid number"},
      {"4a", 50, "Please enter a valid number", "Please enter a valid number"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(test_maker::countMessage(c.typed, c.cap), c.live) << "'" << c.typed << "'";
    EXPECT_EQ(test_maker::submittedCountMessage(c.typed, c.cap), c.submitted) << "'" << c.typed << "'";
  }
}

TEST(TestMakerCountsTest, OnlyAPositiveWholeNumberOfMinutesIsATimeLimit) {
  // Blanks around the number are trimmed, and the result is the text "45", not a number.
  EXPECT_EQ(test_maker::timeLimitMinutes(" 45 "), "45");
  EXPECT_EQ(test_maker::timeLimitMinutes("120"), "120");
  // The whole text must be digits, so signs, decimals, units, hex and exponents fail. The last
  // value has twenty digits and is too large for a 64-bit integer; it must be refused, not wrapped
  // round.
  for (const char* refused : {"", "  ", "0", "000", "-5", "+5", "4.5", "45 min", "0x10", "1e2", "99999999999999999999"})
    EXPECT_EQ(test_maker::timeLimitMinutes(refused), std::nullopt) << "'" << refused << "'";
}

TEST(TestMakerCustomTestTest, TheRecordAndTheBodyFollowTheCountsAndTheTimeLimit) {
  const auto now = platform::parseIsoDateTime("2026-12-17 10:15:00");
  // Counts belong to sections by position: 10 to 501, 5 to 503 and 20 to 505. The sections' own
  // maxima play no part in the body.
  const auto test = test_maker::makeCustomTest({section("501", "A", "120"), section("503", "B", "60"), section("505", "C", "30")},
                                               {10, 5, 20}, "12,7", "45", now);
  // Compared as text, so the order of the keys counts as well as their values. Counts and time are
  // written as strings.
  EXPECT_EQ(test.generationBody.dump(),
            R"({"test_series_id":"12,7","test_sections":[{"section_id":"501","number_of_questions":"10"},)"
            R"({"section_id":"503","number_of_questions":"5"},{"section_id":"505","number_of_questions":"20"}],"total_time":"45"})");
  const auto& record = test.testTitleData;
  const Json written = record.toJson();
  EXPECT_EQ(written["title"], "Custom Test");
  // The sum of the counts: 10 + 5 + 20.
  EXPECT_EQ(written["questions"], "35");
  EXPECT_EQ(written["time"], "45");
  EXPECT_EQ(written["test_series_id"], "12,7");
  EXPECT_TRUE(record.fromTestMaker);
  EXPECT_FALSE(record.isCompleted);
  EXPECT_FALSE(record.isTestAttempted);
  // Both dates take the moment passed in, not the clock, which is what allows an exact comparison.
  EXPECT_EQ(record.dateTime, now);
  EXPECT_EQ(record.enddatetime, now);
  EXPECT_FALSE(record.upcomingDateTime);
  EXPECT_FALSE(record.resultDateTime);
  for (const char* key : {"show_result", "show_solutions", "show_solutions_image", "show_solutions_pdf", "show_sectionselector", "is_paid"})
    EXPECT_EQ(written[key], "1") << key;
  // Switched off means the text "0", just as the flags above are the text "1"; a number would not
  // compare equal.
  for (const char* key : {"free_flag", "marks", "show_pause", "attempt_enabled", "max_test_attempt", "remaining_attempt", "cutoff_score"})
    EXPECT_EQ(written[key], "0") << key;
  for (const char* key : {"id", "password", "ui_type", "test_questions_url", "test_subject_id", "thumbnail", "language"})
    EXPECT_EQ(written[key], "") << key;
}

class TestMakerConfigurationTest : public TestMakerFixture {
 protected:
  static constexpr const char* kGenerate = "/api/Test_maker/generate_questions";
  // The series ids are fixed here and must come back unchanged in the request the server receives.
  void openWith(std::vector<TestMakerSectionData> sections) {
    open(std::make_shared<TestMakerConfigurationInputScreen>(std::move(sections), "12,7"));
  }
  // The sample's Number Series (120), Percentages (60), Time and Work (30), Simple Interest (8).
  void openSample() {
    // Three maxima lie above the general cap or below it, and 508 with its 8 is the one small
    // enough for a single digit to exceed.
    openWith({section("501", "Number Series", "120"), section("503", "Percentages", "60"), section("505", "Time and Work", "30"),
              section("508", "Simple Interest", "8")});
  }
  // The pump builds a frame, so the message of the live check is on screen when the caller looks.
  void type(const std::string& sectionId, const std::string& count) {
    tester->enterText(keyed("test-maker-count-" + sectionId), count);
    tester->pump();
  }
  void setTime(const std::string& minutes) {
    tester->enterText(keyed("test-maker-time"), minutes);
    tester->pump();
  }
  void submit() {
    tester->tap(text("Submit"));
    tester->pump();
  }
  // The key is on the outer field, while the text as accepted is held by the EditableText inside
  // it. A view of another type throws on the cast.
  std::string fieldText(const std::string& sectionId) {
    return dynamic_cast<const engine::EditableText&>(
               tester->element(engine::descendantOf(keyed("test-maker-count-" + sectionId), byType<engine::EditableText>())).view())
        .text;
  }
  // The error mark is read from the same inner widget as the text, so it shows what the field
  // displays, not what the check returned.
  bool marked(const std::string& sectionId) {
    return dynamic_cast<const engine::EditableText&>(
               tester->element(engine::descendantOf(keyed("test-maker-count-" + sectionId), byType<engine::EditableText>())).view())
        .showsError;
  }
};

TEST_F(TestMakerConfigurationTest, TheLiveCheckNamesTheCapAndMarksTheField) {
  openSample();
  EXPECT_TRUE(tester->exists(text("Select number of questions from each section:")));
  EXPECT_TRUE(tester->exists(text("You can select up to 50 questions from each section")));
  EXPECT_TRUE(tester->exists(text("Max questions: 120"))) << "the raw maximum";
  EXPECT_TRUE(tester->exists(text("Time limit")));
  EXPECT_TRUE(tester->exists(text("Minutes")));
  type("501", "60");
  EXPECT_TRUE(tester->exists(text("Max allowed is 50 questions")));
  EXPECT_TRUE(marked("501"));
  // Exactly the cap is allowed, and correcting the count must take away both message and mark.
  type("501", "50");
  EXPECT_FALSE(tester->exists(text("Max allowed is 50 questions")));
  EXPECT_FALSE(marked("501"));
  type("508", "9");
  EXPECT_TRUE(tester->exists(text("Max allowed is 8 questions")));
  type("508", "0");
  EXPECT_FALSE(tester->exists(text("Max allowed is 8 questions"))) << "0 passes the live check";
  // Letters are dropped first, leaving 123, and the limit of two digits then leaves 12.
  type("503", "1a2b3");
  EXPECT_EQ(fieldText("503"), "12") << "digits only, two at most";
}

TEST_F(TestMakerConfigurationTest, EveryRefusalHasItsMessageAndNothingIsSent) {
  openSample();
  // Two things are wrong on the first submit: the time limit is missing and section 503 has a
  // count of 0. Both are reported, the time limit as the notice and the count at its field.
  type("501", "10");
  type("503", "0");
  type("505", "20");
  type("508", "5");
  submit();
  EXPECT_TRUE(shows("Please enter a time limit")) << "the time limit first";
  EXPECT_TRUE(tester->exists(text("Please enter a valid number"))) << "the section's message stays";
  EXPECT_TRUE(marked("503"));
  for (const char* minutes : {"abc", "0", "4.5", "-10"}) {
    setTime(minutes);
    submit();
    EXPECT_TRUE(shows("Please enter a time limit")) << minutes;
  }
  // With the time limit accepted, the same zero count is now what stops the submit.
  setTime("45");
  submit();
  EXPECT_TRUE(shows("Please fix all errors before submitting"));
  type("503", "5");
  EXPECT_FALSE(tester->exists(text("Please enter a valid number")));
  // The form is valid at last, but this test has stored no configuration, so the submit still ends
  // before the test screen.
  submit();
  EXPECT_TRUE(shows("Unable to load configuration. Please try again.")) << "nothing stored";
  EXPECT_FALSE(tester->exists(byType<TestScreen>()));
  EXPECT_EQ(sent(kGenerate), 0u);
}

TEST_F(TestMakerConfigurationTest, SubmitOpensTheCustomTestWhichHasItsQuestionsDrawn) {
  // Needed before submitting: without a stored configuration the form is refused even when every
  // field is right.
  storeConfiguration();
  openWith({section("501", "Number Series", "120"), section("503", "Percentages", "60"), section("505", "Time and Work", "30")});
  type("501", "10");
  // Typed with a leading zero, and the time below with blanks, to show that the cleaned values "5"
  // and "45" are what gets sent.
  type("503", "05");
  type("505", "20");
  setTime(" 45 ");
  // Counted before the submit, so the comparison does not depend on how many routes the fixture
  // had opened.
  const std::size_t routes = routeCount();
  submit();
  ASSERT_TRUE(waitFor(byType<TestScreen>())) << tester->dumpTree();
  EXPECT_EQ(routeCount(), routes + 1) << "pushed over the configuration";
  const auto& screen = shownView<TestScreen>();
  EXPECT_EQ(screen.testTitleData.title.json(), "Custom Test");
  EXPECT_EQ(screen.testTitleData.questions.json(), "35");
  EXPECT_EQ(screen.testTitleData.time.json(), "45");
  EXPECT_TRUE(screen.testTitleData.fromTestMaker);
  EXPECT_EQ(screen.subjectId, "");
  auto stored = wait(storage::LocalRepo().getConfiguration());
  EXPECT_EQ(screen.configuration, stored) << "the stored configuration";
  // The request travels with the screen, so it must be present before its body can be read.
  ASSERT_TRUE(screen.testMakerRequest);
  const Json& body = screen.testMakerRequest->json();
  EXPECT_EQ(body["test_sections"][1]["number_of_questions"], "5");
  EXPECT_EQ(body["total_time"], "45");

  // A question on screen means the generate request has been answered, so the count of requests
  // below is final.
  ASSERT_TRUE(waitFor(engine::find::textContaining("Question: 1/"))) << tester->dumpTree();
  ASSERT_EQ(sent(kGenerate), 1u);
  const auto received = server.requestsTo(kGenerate).back();
  EXPECT_EQ(received.at("test_series_id"), "12,7");
  EXPECT_EQ(received.at("total_time"), "45");
  // The sections arrive as JSON written into a text field, so they are parsed a second time before
  // being compared.
  const Json sections = Json::parse(received.at("test_sections"));
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0]["number_of_questions"], "10");
  EXPECT_EQ(sections[1]["number_of_questions"], "5");
  EXPECT_EQ(sections[2]["number_of_questions"], "20");
  EXPECT_EQ(sections[2]["section_id"], "505");
  EXPECT_TRUE(tester->exists(engine::find::textContaining("Question: 1/35"))) << "every drawn question";
}

}  // namespace
}  // namespace app::testing
