/*
 * Exercises the bloc that holds a test paper while it is being answered. The first group of tests
 * feeds it a handmade paper and checks how taps, typed answers, marks and timer ticks change it.
 * The second group runs whole attempts against the devserver: question rows and a translation are
 * loaded first, then a build event fetches the sections and puts the paper together. Practice
 * tests take another way, in which generated questions arrive with their sections and are handed
 * back to the bloc in the build event. A failure on any of the tested paths must end in an error
 * state with a text and without a built paper.
 */
#include "app/blocs/test_paper/test_paper_bloc.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/helpers/test_helper.h"
#include "app/models/json.h"
#include "tests/app/blocs/dashboard/dashboard_fixture.h"
#include "tests/app/models/tests/question_rows.h"

namespace app {
namespace {

using models::Json;
using models::JsonValue;
using models::Option;
using models::TestAnswerPaper;
using testing::questionRow;

// Question 1 takes one choice, 2 several, 3 a typed answer (its one option is 12), 4 one choice.
TestAnswerPaper attemptPaper() {
  models::TestAnswerSection section;
  section.sectionId = "A";
  section.questions = TestHelper().getQuestionDetailsList(
      {questionRow("q1", "A"), questionRow("q2", "A", {"A", "B", "C"}, "1,3", "2"), questionRow("q3", "A", {"12"}),
       questionRow("q4", "A")},
      1);
  TestAnswerPaper paper;
  paper.id = "t1", paper.time = "10", paper.timeRemaining = 10;
  paper.testSections = {section};
  return paper;
}

// The option a sender makes for a typed answer. It is already selected and carries number 2, one
// past the single option of question 3, and the same text stands in both option and optionval.
Option typed(const char* text) {
  Option option;
  option.option = option.optionval = JsonValue(Json(text));
  option.optionNumber = 2, option.selected = true, option.isTypedAnswer = true;
  return option;
}

class TestPaperBlocTest : public testing::DashboardFixture {
 protected:
  // The paper of the state the events end in.
  TestPaperLoaded changed(std::vector<TestPaperEvent> events) {
    // The events are queued together and then run to the end, so states in between are not seen.
    // If the last state is not a loaded paper, the test is marked as failed and an empty paper is
    // returned.
    for (auto& event : events) bloc.add(std::move(event));
    loop.runUntilIdle();
    const auto* loaded = std::get_if<TestPaperLoaded>(&bloc.state());
    EXPECT_TRUE(loaded);
    return loaded ? *loaded : TestPaperLoaded{};
  }

  TestPaperBloc bloc{network};
};

// Gives the numbers in the order of the options, not in the order they were tapped.
std::vector<std::int64_t> selectedOf(const models::QuestionDetails& q) {
  std::vector<std::int64_t> numbers;
  for (const auto& option : q.options)
    if (option.selected) numbers.push_back(option.optionNumber);
  return numbers;
}

TEST_F(TestPaperBlocTest, EachChangeIsAppliedToTheNewestPaper) {
  // Every event carries the paper as it was before the first change, as a sender that has not
  // seen the later states would.
  const auto first = attemptPaper();
  // The bloc has no paper before the first event, so it starts from the copy in that event. Later
  // events still carry the untouched copy, and taking it over would wipe out the steps in between.
  auto tap = [&](std::int64_t q, std::int64_t option, bool selected = true) -> TestPaperEvent {
    return UpdateOptionEvent{q, option, selected, 2, std::nullopt, first};
  };
  auto type = [&](const char* text) -> TestPaperEvent { return UpdateOptionEvent{3, 2, true, 2, typed(text), first}; };
  // Clearing names no option at all, which tells it apart from taking a single choice away.
  auto clear = [&](std::int64_t q) -> TestPaperEvent { return UpdateOptionEvent{q, std::nullopt, false, 1, std::nullopt, first}; };
  // One event, then what its question must look like afterwards: the state, the selected option
  // numbers and how many options it has.
  struct Step {
    const char* what;
    TestPaperEvent event;
    std::int64_t question;
    std::int64_t state;
    std::vector<std::int64_t> selected;
    std::size_t options;
  };
  // The steps share one bloc and build on each other, so their order matters. Taps send state 2,
  // yet taking choice 3 from question 2 leaves state 1 even though choice 1 is still selected. The
  // mark sent with 9 ends in state 3, just as the one sent with 3 does. For question 3 the option
  // count goes 1, 2, 1, 2, 1: a wrong answer adds option 2, and a right answer or a clear removes
  // it.
  const Step steps[] = {
      {"one-choice tap", tap(1, 1), 1, 2, {1}, 4},
      {"another choice replaces it", tap(1, 2), 1, 2, {2}, 4},
      {"several: first", tap(2, 1), 2, 2, {1}, 3},
      {"several: another adds", tap(2, 3), 2, 2, {1, 3}, 3},
      {"several: taking one away", tap(2, 3, false), 2, 1, {1}, 3},
      {"clear", clear(2), 2, 1, {}, 3},
      {"mark unanswered", UpdateQuestionStateEvent{4, 9, first}, 4, 3, {}, 4},
      {"tap after the mark", tap(4, 1), 4, 2, {1}, 4},
      {"mark keeps the choice", UpdateQuestionStateEvent{1, 3, first}, 1, 3, {2}, 4},
      {"typed 12, right", type("12"), 3, 2, {1}, 1},
      {"typed 13, wrong: an option of its own", type("13"), 3, 2, {2}, 2},
      {"typed 12 again", type("12"), 3, 2, {1}, 1},
      {"typed 13 then", type("13"), 3, 2, {2}, 2},
      {"clear the typed answer", clear(3), 3, 1, {}, 1},
  };
  for (const auto& step : steps) {
    const auto state = changed({step.event});
    EXPECT_FALSE(state.fromTimer) << step.what;
    // Questions are numbered from 1 and stored from 0. An empty paper from changed() makes at()
    // throw here instead of reading past the end.
    const auto& q = state.answerPaper.testSections.at(0).questions.at(static_cast<std::size_t>(step.question - 1));
    EXPECT_EQ(q.state, step.state) << step.what;
    EXPECT_EQ(selectedOf(q), step.selected) << step.what;
    EXPECT_EQ(q.options.size(), step.options) << step.what;
  }
  // What the earlier steps left stays.
  const auto& last = std::get<TestPaperLoaded>(bloc.state()).answerPaper.testSections[0].questions;
  // Question 1 was tapped twice and marked later, and must still hold its second choice; question
  // 4 holds the tap that came after its mark.
  EXPECT_EQ(selectedOf(last[0]), (std::vector<std::int64_t>{2}));
  EXPECT_EQ(selectedOf(last[3]), (std::vector<std::int64_t>{1}));
}

TEST_F(TestPaperBlocTest, TypedAnswersAreKeptTheWayTheAnswerFileRecordsThem) {
  const auto first = attemptPaper();
  // " 12.0 " matches the option 12 despite the blanks and the decimal, so the answers are not
  // compared as plain text. Option 1 is selected and its optionval takes the typed text.
  auto right = changed({UpdateOptionEvent{3, 2, true, 2, typed(" 12.0 "), first}}).answerPaper.testSections[0].questions[2];
  EXPECT_EQ(right.options[0].optionval.json(), " 12.0 ") << "the text as typed";
  auto wrong = changed({UpdateOptionEvent{3, 2, true, 2, typed("13"), first}}).answerPaper.testSections[0].questions[2];
  // The whole object is compared, so a further key would fail the test. The isTypedAnswer flag
  // that typed() sets is not written out.
  EXPECT_EQ(wrong.options[1].toJson(), (Json{{"option", "13"}, {"option_image", ""}, {"option_number", 2},
                                             {"optionval", "13"}, {"selected", true}}));
  EXPECT_EQ(wrong.options[0].optionval.json(), " 12.0 ") << "the one option is only unselected";
  EXPECT_FALSE(wrong.options[0].selected);
  // The added option brings the question to two options, and it must still count as one with a
  // typed answer.
  EXPECT_TRUE(wrong.isSubjectiveQuestion());
}

TEST_F(TestPaperBlocTest, ATimeUpdateCarryingAnOlderPaperKeepsTheTap) {
  const auto first = attemptPaper();
  changed({UpdateOptionEvent{1, 3, true, 2, std::nullopt, first}});
  // The tick carries the paper from before the tap. Of this event only the 30 for question 1 may
  // reach the result; taking over its paper would lose choice 3.
  const auto ticked = changed({UpdateTimeConsumedEvent{1, 30, first}});
  EXPECT_TRUE(ticked.fromTimer);
  const auto& questions = ticked.answerPaper.testSections[0].questions;
  EXPECT_EQ(selectedOf(questions[0]), (std::vector<std::int64_t>{3}));
  EXPECT_EQ(questions[0].timeConsumed, 30);
  EXPECT_EQ(questions[1], first.testSections[0].questions[1]) << "only question 1 changes";

  // The submission event comes between two paper changes, and the paper with its 30 for question 1
  // must survive it. A change of the total time does not count as coming from the timer, unlike
  // the tick above.
  const auto submitted = changed({UpdateTestsubmissionEvent{true}, UpdateTotalTimeRemainingEvent{577, first}});
  EXPECT_FALSE(submitted.fromTimer);
  EXPECT_EQ(submitted.answerPaper.timeRemaining, 577);
  EXPECT_EQ(submitted.answerPaper.testSections[0].questions[0].timeConsumed, 30);
}

// An attempt against the sample back-end: test 4101 is timed "10+10" in sections A1 (three
// questions) and B1 (two) with a second-language paper; 4102 is one shuffled section of four.
class TestPaperAttemptTest : public testing::DashboardFixture {
 protected:
  // The address given to the bloc; paperPath below is the same file as a bare path, the form in
  // which faults are set. The two have to stay in step.
  std::string paperUrl(const std::string& name) { return server.rootUrl() + "files/tests/papers/" + name + ".json"; }
  static std::string paperPath(const std::string& name) { return "/files/tests/papers/" + name + ".json"; }

  // A listed test as the attempt receives it. The values are text apart from the free flag, which
  // is the number 1 and must arrive in the paper as a number. The time may be a sum of section
  // times such as "10+10".
  models::TestTitleData test(const char* id, const char* time, const char* shuffle = "0") {
    models::TestTitleData t;
    t.id = JsonValue(Json(id)), t.title = JsonValue(Json(std::string("Mock ") + id)), t.time = JsonValue(Json(time));
    t.testSeriesId = JsonValue(Json("31")), t.marks = JsonValue(Json("20")), t.questions = JsonValue(Json("5"));
    t.examTheme = JsonValue(Json("")), t.freeFlag = JsonValue(Json(1)), t.shuffleQuestions = JsonValue(Json(shuffle));
    return t;
  }

  // Until a state of kind K or an error has passed.
  template <class K>
  static auto seenOrFailed() {
    // Stopping on an error as well matters: an attempt that fails does not reach state K, and the
    // wait would otherwise run until it gives up.
    return [](const auto& states) { return !ofKind<K>(states).empty() || !ofKind<TestPaperError>(states).empty(); };
  }

  // The events the attempt screen sends when it opens, and the build once the rows are in.
  std::vector<TestPaperState> attempt(const models::TestTitleData& t, std::string paper, std::string translation) {
    // Runs in two stages, because the build event needs the question rows to be there. When
    // loading them fails the build is not sent, and the caller gets just the states up to the
    // error.
    auto states = statesUntil(bloc, seenOrFailed<TestQuestionsLoaded>(), UpdateTestsubmissionEvent{false},
                              UpdateQuestionDetailsEvent{std::move(paper)},
                              UpdateTranslationQuestionDetailsEvent{std::move(translation)});
    if (!ofKind<TestPaperError>(states).empty()) return states;
    auto built = statesUntil(bloc, seenOrFailed<TestPaperLoaded>(), GetJsonModelEvent{t});
    states.insert(states.end(), built.begin(), built.end());
    return states;
  }

  // The failure text an attempt ends in, "" when it built.
  std::string failureOf(const std::vector<TestPaperState>& states) {
    // Takes the last error if there are several.
    auto errors = ofKind<TestPaperError>(states);
    return errors.empty() ? "" : errors.back().message;
  }

  TestPaperBloc bloc{network};
};

std::vector<std::int64_t> numbersOf(const std::vector<models::QuestionDetails>& questions) {
  std::vector<std::int64_t> numbers;
  for (const auto& q : questions) numbers.push_back(q.questionNumber);
  return numbers;
}

TEST_F(TestPaperAttemptTest, ANormalAttemptIsBuiltFromItsPaperTranslationAndSections) {
  const auto states = attempt(test("4101", "10+10"), paperUrl("4101_en"), paperUrl("4101_hi"));
  ASSERT_EQ(failureOf(states), "");
  // The states are the submission flag, the question rows, loading and the built paper. The
  // translation passes on no state of its own, so a fifth state would be a change in behaviour.
  ASSERT_EQ(states.size(), 4u);
  EXPECT_EQ(states[0], TestPaperState(TestPaperSubmission{false}));
  EXPECT_EQ(std::get<TestQuestionsLoaded>(states[1]).questions.size(), 5u);
  EXPECT_EQ(states[2], TestPaperState(TestPaperLoading{}));
  const auto& loaded = std::get<TestPaperLoaded>(states[3]);
  EXPECT_FALSE(loaded.fromTimer);

  const auto& paper = loaded.answerPaper;
  // "10+10" is added up to 20, while the time field below keeps the text as it came.
  EXPECT_EQ(paper.timeRemaining, 20) << "minutes until the submission sets seconds";
  EXPECT_EQ(paper.time, "10+10");
  EXPECT_EQ(paper.freeFlag.json(), 1);
  ASSERT_EQ(paper.testSections.size(), 2u);
  // Numbers run on across sections: A1 holds 1 to 3 and B1 goes on with 4 and 5. The translated
  // questions carry the same numbers as those they stand beside, with a different text.
  EXPECT_EQ(numbersOf(paper.testSections[0].questions), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(numbersOf(paper.testSections[1].questions), (std::vector<std::int64_t>{4, 5}));
  EXPECT_EQ(numbersOf(paper.testSections[1].translation), (std::vector<std::int64_t>{4, 5}));
  EXPECT_NE(paper.testSections[0].translation[0].question, paper.testSections[0].questions[0].question);
  EXPECT_EQ(paper.testSections[0].maxQuestion, -1) << "a section list's limit is not carried";
  EXPECT_EQ(paper.testSections[0].sectionTitle, "Quantitative Aptitude");
  // The bloc keeps the sections apart from the paper, so code that reads answerPaper() has to get
  // them from sections().
  EXPECT_EQ(bloc.answerPaper()->testSections.size(), 0u) << "kept without its sections";
  EXPECT_EQ(bloc.sections(), paper.testSections);
  // This list belongs to the class and not to one bloc, so it outlives an attempt. The next
  // attempt below checks that its paper does not pick these rows up.
  EXPECT_EQ(TestPaperBloc::globalQuestionsListTranslated.size(), 5u);

  // The same run's next test: shuffled, with a fresh seed, and without a second paper.
  auto shuffledTest = test("4102", "15", "1");
  // Reuses the same bloc on purpose, since anything left from the first attempt would show up
  // here.
  const auto next = attempt(shuffledTest, paperUrl("4102_en"), "");
  ASSERT_EQ(failureOf(next), "");
  const auto shuffled = ofKind<TestPaperLoaded>(next).back().answerPaper;
  // The numbers read 1 to 4 whatever order the seed gives, so they are assigned by place after
  // shuffling and not taken along with the rows.
  EXPECT_EQ(numbersOf(shuffled.testSections.at(0).questions), (std::vector<std::int64_t>{1, 2, 3, 4}));
  EXPECT_TRUE(shuffled.testSections[0].translation.empty()) << "not the earlier test's translation";
  // The seed differs from run to run, so only its range, 0 to 9999, can be checked.
  EXPECT_GE(TestPaperBloc::seedForShuffling, 0);
  EXPECT_LE(TestPaperBloc::seedForShuffling, 9999);
}

TEST_F(TestPaperAttemptTest, TheBuildWaitsForThisAttemptsTranslation) {
  // A complete first attempt puts a readable translation in place, the one that could wrongly turn
  // up in the second attempt.
  ASSERT_EQ(failureOf(attempt(test("4101", "10+10"), paperUrl("4101_en"), paperUrl("4101_hi"))), "");
  // The second attempt's translation is held until the section list has been answered; when it
  // comes it is unreadable, so the attempt goes without one rather than with the last one's.
  server.faults().set(paperPath("4101_hi"), {devserver::FaultKind::Slow, 200, ""});
  statesUntil(bloc, seen<TestQuestionsLoaded>(), UpdateQuestionDetailsEvent{paperUrl("4101_en")},
              UpdateTranslationQuestionDetailsEvent{paperUrl("4101_hi")});
  bloc.add(GetJsonModelEvent{test("4101", "10+10")});
  // The first attempt asked for the sections once, so a count of 2 means that the second build has
  // got that far while its translation is still held back.
  ASSERT_TRUE(loop.runUntil([&] { return server.requestsTo("/api/Test_Series/test_section").size() == 2; }));
  // Lifting the fault lets the held request end, and the build can go on.
  server.faults().clear(paperPath("4101_hi"));
  ASSERT_TRUE(loop.runUntil([&] {
    // The first attempt's paper also had two sections, but the bloc left that state when the
    // second attempt's rows arrived. A loaded paper seen now therefore belongs to the second
    // attempt.
    const auto* loaded = std::get_if<TestPaperLoaded>(&bloc.state());
    return loaded && loaded->answerPaper.testSections.size() == 2;
  }));
  for (const auto& section : std::get<TestPaperLoaded>(bloc.state()).answerPaper.testSections)
    EXPECT_TRUE(section.translation.empty()) << section.sectionId;
}

TEST_F(TestPaperAttemptTest, ANormalPathFailureEndsInTestPaperErrorWithItsText) {
  // The sample paper with its second row lacking "option_3" (rather than holding "").
  std::ifstream file(std::string(BF_SOURCE_DIR) + "/devserver/data/tests/papers/4101_en.json");
  // The sample is changed in memory and served through a fault, so the file on disk stays as it is
  // for the other tests.
  Json rows = Json::parse(file);
  rows.at(1).erase("option_3");
  using devserver::Fault;
  using devserver::FaultKind;
  struct Case {
    const char* what;
    std::string path;
    Fault fault;
    const char* time;
    const char* says;
  };
  // The cases fail at different points: fetching the sections, reading a row, reading a section,
  // fetching the paper, and turning the time into minutes. The last needs no server fault, because
  // "ten" itself cannot be read. Where a field is missing, the error text must name it.
  const Case cases[] = {
      {"a failed section list", "/api/Test_Series/test_section", Fault{FaultKind::Envelope, 500, "Sections are down"},
       "10+10", "Sections are down"},
      {"a row without option_3", paperPath("4101_en"), Fault{.kind = FaultKind::GivenBody, .status = 200, .body = rows.dump()},
       "10+10", "option_3"},
      {"an unreadable section", "/api/Test_Series/test_section",
       Fault{.kind = FaultKind::GivenBody, .status = 200,
             .body = R"({"status": 200, "msg": "", "message": "", "data": [{"section_id": "A1"}]})"},
       "10+10", "section_image_link"},
      {"a missing paper", paperPath("4101_en"), Fault{FaultKind::Envelope, 404, "No such paper"}, "10+10", ""},
      {"an unreadable time", "", Fault{}, "ten", "ten"},
  };
  for (const auto& c : cases) {
    if (!c.path.empty()) server.faults().set(c.path, c.fault);
    // The same bloc goes through all cases, so an attempt that failed must not keep the next one
    // from starting.
    const auto states = attempt(test("4101", c.time), paperUrl("4101_en"), paperUrl("4101_hi"));
    const auto errors = ofKind<TestPaperError>(states);
    // Several loads belong to one attempt, yet it may report its failure only once.
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_NE(errors[0].message.find(c.says), std::string::npos) << c.what << ": " << errors[0].message;
    EXPECT_FALSE(errors[0].message.empty()) << c.what;
    EXPECT_TRUE(ofKind<TestPaperLoaded>(states).empty()) << c.what;
    if (!c.path.empty()) server.faults().clear(c.path);
  }
}

TEST_F(TestPaperAttemptTest, APracticeTestIsBuiltFromTheGeneratedQuestionsAndSections) {
  std::ifstream file(std::string(BF_SOURCE_DIR) + "/devserver/data/tests/papers/4101_en.json");
  Json rows = Json::parse(file);
  // Rows 0 and 2 go to section 7 and row 1 to section 8, so the rows of a section do not stand
  // next to each other. The last two rows keep the ids they have in the sample paper.
  rows[0]["section_id"] = "7", rows[1]["section_id"] = "8", rows[2]["section_id"] = "7";
  rows[2]["positive_marks"] = "abc";
  // The sections mix the forms a reply can take: an id as a number or as text, null or text for a
  // link, and optional keys present or absent. The checks below expect text throughout, so 7
  // becomes "7" and a cutoff of 5 becomes "5". An absent cutoff becomes "0", an absent question
  // limit becomes -1 and a null link becomes empty.
  Json reply = {{"status", 200}, {"msg", "ok"}, {"message", "Questions generated"},
                {"data", {{"questions", rows},
                          {"sections", Json::array({Json{{"section_id", 7}, {"section_title", "Algebra"},
                                                         {"section_image_link", nullptr}, {"is_optional", 0},
                                                         {"part_title", nullptr}},
                                                    Json{{"section_id", "8"}, {"section_title", "Logic"},
                                                         {"section_image_link", ""}, {"is_optional", "1"},
                                                         {"part_title", "B"}, {"cutoff_score", 5}, {"max_question", 2}}})}}}};
  const std::string path = "/api/Test_maker/generate_questions";
  server.faults().set(path, {.kind = devserver::FaultKind::GivenBody, .status = 200, .body = reply.dump()});
  const JsonValue request(Json{{"test_series_id", "31"}, {"test_sections", Json::array()}, {"total_time", "30"}});
  auto states = statesUntil(bloc, seenOrFailed<TestMakerQuestionsGenerated>(), GenerateTestMakerQuestionsEvent{request});
  ASSERT_EQ(failureOf(states), "");
  const auto generated = ofKind<TestMakerQuestionsGenerated>(states).at(0);
  EXPECT_EQ(generated.message, "Questions generated");
  EXPECT_EQ(generated.questions.size(), 5u);
  // Adds up the marks of all rows but the one set to "abc". The two rows outside both sections
  // count too, as the total covers every generated question.
  double marks = 0;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (i != 2) marks += std::stod(rows[i]["positive_marks"].get<std::string>());
  EXPECT_DOUBLE_EQ(generated.totalMarks, marks) << "abc counts 0";
  ASSERT_EQ(generated.sections.size(), 2u);
  const auto& algebra = generated.sections[0];
  EXPECT_EQ(algebra.sectionId, "7");
  // Numbering goes section by section and not in the order of the rows: section 7 gets 1 and 2 for
  // rows 0 and 2, and row 1 comes after them as 3 in section 8.
  EXPECT_EQ(numbersOf(algebra.questions), (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(algebra.questions[0].state, 0);
  EXPECT_EQ(algebra.maxQuestion, -1);
  EXPECT_EQ(algebra.cutoffScore, "0");
  EXPECT_EQ(algebra.isOptional, "0");
  EXPECT_EQ(algebra.sectionImageLink, "");
  EXPECT_EQ(numbersOf(generated.sections[1].questions), (std::vector<std::int64_t>{3}));
  EXPECT_EQ(generated.sections[1].maxQuestion, 2);
  EXPECT_EQ(generated.sections[1].cutoffScore, "5");

  auto custom = test("", "30");
  custom.title = JsonValue(Json("Custom Test")), custom.fromTestMaker = true;
  // The sections and the marks come in with the event. test() sets the marks to "20", so "6.0" in
  // the paper shows that the event's value is used.
  states = statesUntil(bloc, seenOrFailed<TestPaperLoaded>(), GetTestMakerJsonModelEvent{custom, "6.0", generated.sections});
  const auto paper = ofKind<TestPaperLoaded>(states).at(0).answerPaper;
  EXPECT_EQ(paper.marks, "6.0");
  EXPECT_EQ(paper.timeRemaining, 30);
  EXPECT_EQ(paper.testSections, generated.sections);

  // A refusal in the reply shows its message; a failed request says what failed.
  reply["status"] = 500, reply["message"] = "Not enough questions in Logic";
  // The transport status stays 200 and the refusal stands in the body's own status, so both have
  // to be looked at. The message is then shown without a prefix.
  server.faults().set(path, {.kind = devserver::FaultKind::GivenBody, .status = 200, .body = reply.dump()});
  states = statesUntil(bloc, seenOrFailed<TestMakerQuestionsGenerated>(), GenerateTestMakerQuestionsEvent{request});
  EXPECT_EQ(failureOf(states), "Not enough questions in Logic");
  server.faults().set(path, {devserver::FaultKind::Envelope, 502, "Gateway down"});
  states = statesUntil(bloc, seenOrFailed<TestMakerQuestionsGenerated>(), GenerateTestMakerQuestionsEvent{request});
  // rfind with position 0 can match only at the start, so this checks that the text begins with
  // the prefix.
  EXPECT_EQ(failureOf(states).rfind("Failed to generate questions: ", 0), 0u) << failureOf(states);
}

}  // namespace
}  // namespace app
