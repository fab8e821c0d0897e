/*
 * Drives a test attempt from events to states: question rows are fetched into program-wide lists,
 * an answer paper is built from them and the test's sections, and each later change makes a new
 * paper that is kept, if a keeper is set, and then emitted. The build waits for a running
 * translation fetch but not for the question rows, so those must be in before it is asked for. A
 * practice test goes another way: its rows and sections are generated first, and a second event
 * turns them into a paper.
 */
#include "app/blocs/test_paper/test_paper_bloc.h"

#include <random>

#include "app/blocs/test_paper/answer_changes.h"
#include "app/helpers/empty_tests.h"
#include "app/helpers/error_text.h"
#include "app/helpers/test_helper.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/home/record_lists.h"
#include "app/models/json.h"
#include "app/models/tests/test_maker_generate_questions_response.h"
#include "app/models/tests/test_section_response.h"
#include "app/storage/kept_writes.h"
#include "platform/text/number_text.h"

namespace app {

using engine::Emitter;
using engine::Future;
using models::Json;
using models::TestAnswerPaper;
using models::TestQuestionPaperResponse;

namespace {

// Draws from 0 to 9999, both included, so a drawn seed always differs from the -1 that
// seedForShuffling starts with.
std::int64_t freshSeed() {
  std::random_device source;
  return std::uniform_int_distribution<std::int64_t>(0, 9999)(source);
}

// A field of the test record that the paper takes as text: one of another kind fails the build.
std::string textOf(const models::JsonValue& value, const char* key) {
  if (!value.json().is_string()) throw models::JsonReadError(std::string("\"") + key + "\" of the test: expected text");
  return value.json().get<std::string>();
}

// The paper's own fields from the test record, before any section is in.
TestAnswerPaper paperFor(const models::TestTitleData& test, std::optional<std::string> marks = std::nullopt) {
  TestAnswerPaper paper;
  paper.completed = false;
  paper.currentSectionPosition = -1;
  paper.examTheme = textOf(test.examTheme, "exam_theme");
  paper.freeFlag = test.freeFlag;
  paper.id = textOf(test.id, "id");
  // Given marks replace the record's own, which are then not read at all and so cannot fail the
  // build.
  paper.marks = marks ? std::move(*marks) : textOf(test.marks, "marks");
  paper.questions = textOf(test.questions, "questions");
  paper.testSeriesId = textOf(test.testSeriesId, "test_series_id");
  paper.time = textOf(test.time, "time");
  paper.timeRemaining = TestHelper().getTotalTestTime(paper.time);
  paper.title = textOf(test.title, "title");
  return paper;
}

// The sections of a generated practice test, numbered 1, 2, … across them, each holding the
// generated rows of its id.
std::vector<models::TestAnswerSection> generatedSections(const Json& generated) {
  if (!generated.is_array()) throw models::JsonReadError("\"sections\": expected a list");
  const TestHelper helper;
  std::vector<models::TestAnswerSection> sections;
  // Runs on from section to section because changes find their question by number alone: sections
  // with 3 and 2 rows get 1 to 3 and 4 to 5.
  std::int64_t number = 1;
  for (const Json& e : generated) {
    models::requireMap(e, "generated section");
    models::TestAnswerSection section;
    section.sectionId = models::readText(e, "section_id").value_or("");
    // Reads the shared rows, so these must already be the generated ones. Rows keep their list
    // order within a section, and a row whose id matches no section is left out.
    for (const auto& row : TestPaperBloc::globalQuestionsList)
      if (row.sectionId == section.sectionId) section.questions.push_back(helper.convertToQuestionDetails(row, number++));
    section.sectionTitle = models::readText(e, "section_title").value_or("");
    section.sectionImageLink = models::readText(e, "section_image_link").value_or("");
    section.partTitle = models::readText(e, "part_title").value_or("");
    section.isOptional = models::readText(e, "is_optional").value_or("0");
    section.cutoffScore = models::readText(e, "cutoff_score").value_or("0");
    // An absent limit becomes -1, which keeps it apart from a given 0.
    section.maxQuestion = models::requireIntOrNull(e, "max_question").value_or(-1);
    section.sectionCompleted = false;
    sections.push_back(std::move(section));
  }
  return sections;
}

}  // namespace

TestPaperBloc::TestPaperBloc(NetworkHelper networkHelper) : Bloc(TestPaperInitial{}), networkHelper_(std::move(networkHelper)) {
  on<UpdateQuestionDetailsEvent>([this](UpdateQuestionDetailsEvent event, Emitter<TestPaperState>& emit) -> Future<void> {
    try {
      auto fetching = networkHelper_.getQuestionPaper(event.questionsUrl);
      auto rows = co_await std::move(fetching);
      // Copied here before the move below empties `rows`: the build reads the shared list later,
      // while the state carries its own rows to the screen.
      globalQuestionsList = rows;
      emit(TestQuestionsLoaded{std::move(rows)});
    } catch (...) {
      // The attempt cannot be built without its paper: say why instead of loading on.
      emit(TestPaperError{errorText(std::current_exception())});
    }
  });

  on<UpdateTranslationQuestionDetailsEvent>(
      [this](UpdateTranslationQuestionDetailsEvent event, Emitter<TestPaperState>&) -> Future<void> {
        // Stored before anything is awaited, so a build that starts during the fetch waits for
        // this completer and not for an earlier one that is already done. The local copy lets this
        // run complete its own even after a later event has replaced the member.
        const engine::Completer<void> fetched;
        translationFetched_ = fetched;
        // If a second event arrives while fetch 1 is running, the counter becomes 2; fetch 1 then
        // compares 1 with 2 and drops its rows.
        const auto attempt = ++translationAttempt_;
        std::vector<TestQuestionPaperResponse> rows;
        // Without an address no request is made and `rows` stays empty, which clears an earlier
        // test's translation when it is assigned below.
        if (!UIHelper::isStringNOE(event.questionsUrl)) {
          try {
            auto fetching = networkHelper_.getQuestionPaper(event.questionsUrl);
            rows = co_await std::move(fetching);
          } catch (...) {
            rows.clear();  // without a translation rather than with an earlier test's
          }
        }
        // A later attempt's fetch has taken over: its rows count, not these.
        if (attempt == translationAttempt_) globalQuestionsListTranslated = std::move(rows);
        // Reached after a failed, skipped or overtaken fetch as well, since a build may be waiting
        // on this completer and would otherwise never go on. It comes after the rows are stored,
        // so the waiting build finds them.
        fetched.complete();
      });

  on<GetJsonModelEvent>([this](GetJsonModelEvent event, Emitter<TestPaperState>& emit) -> Future<void> {
    return getJsonModel(std::move(event), emit);
  });

  on<GetTestMakerJsonModelEvent>([this](GetTestMakerJsonModelEvent event, Emitter<TestPaperState>& emit) -> Future<void> {
    emit(TestPaperLoading{});
    try {
      auto paper = paperFor(event.testTitleData, event.marks).copyWith({.testSections = event.sections});
      answerPaper_ = paper;
      // Later changes start from this paper; without the assignment they would go on from the one
      // built before.
      newest_ = paper;
      emit(TestPaperLoaded{std::move(paper), false});
    } catch (...) {
      emit(TestPaperError{errorText(std::current_exception())});
    }
    co_return;
  });

  on<GenerateTestMakerQuestionsEvent>(
      [this](GenerateTestMakerQuestionsEvent event, Emitter<TestPaperState>& emit) -> Future<void> {
        return generateTestMakerQuestions(std::move(event), emit);
      });

  on<UpdateOptionEvent>([this](UpdateOptionEvent event, Emitter<TestPaperState>& emit) -> Future<void> {
    const OptionChange change{event.questionNumber, event.optionNumber, event.selected, event.kind, event.typedOption};
    // Capturing `change` by reference holds because this coroutine's frame keeps it alive until
    // the awaited call is done.
    co_await applyToNewest(event.answerPaper, false, emit,
                           [&change](const TestAnswerPaper& paper) { return withOptionChange(paper, change); });
  });

  on<UpdateQuestionStateEvent>([this](UpdateQuestionStateEvent event, Emitter<TestPaperState>& emit) -> Future<void> {
    // Always the review mark, whatever the event's state says.
    auto mark = [number = event.questionNumber](const TestAnswerPaper& paper) { return withReviewMark(paper, number); };
    co_await applyToNewest(event.answerPaper, false, emit, mark);
  });

  on<UpdateTimeConsumedEvent>([this](UpdateTimeConsumedEvent event, Emitter<TestPaperState>& emit) -> Future<void> {
    // The only change passed on with `fromTimer` true, which lets listeners tell a tick from the
    // student's own actions.
    co_await applyToNewest(event.answerPaper, true, emit, [&event](const TestAnswerPaper& paper) {
      return withTimeConsumed(paper, event.questionNumber, event.timeConsumed);
    });
  });

  on<UpdateTotalTimeRemainingEvent>(
      [this](UpdateTotalTimeRemainingEvent event, Emitter<TestPaperState>& emit) -> Future<void> {
        auto timeLeft = [seconds = event.timeRemaining](const TestAnswerPaper& paper) { return paper.copyWith({.timeRemaining = seconds}); };
        co_await applyToNewest(event.answerPaper, false, emit, timeLeft);
      });

  on<UpdateTestsubmissionEvent>([](UpdateTestsubmissionEvent event, Emitter<TestPaperState>& emit) -> Future<void> {
    emit(TestPaperSubmission{event.submitted});
    co_return;
  });
}

// Uses the carried paper only when no paper has been built yet. The result is stored before
// anything is awaited, so changes add up: a tap that arrives while a tick is still being kept
// starts from the paper that already has the tick.
template <class Change>
Future<void> TestPaperBloc::applyToNewest(TestAnswerPaper carried, bool fromTimer, Emitter<TestPaperState>& emit, Change change) {
  newest_ = change(newest_ ? *newest_ : carried);
  // passOn takes its own copy, so a change that comes in meanwhile cannot alter the paper being
  // kept and emitted.
  auto passing = passOn(*newest_, fromTimer, emit);
  co_await std::move(passing);
}

Future<void> TestPaperBloc::passOn(TestAnswerPaper paper, bool fromTimer, Emitter<TestPaperState>& emit) {
  if (keeper_) {
    bool kept = true;
    try {
      // The call itself is inside the try, so a keeper that throws before it returns a future also
      // counts as not kept.
      auto keeping = keeper_(paper);
      co_await std::move(keeping);
    } catch (...) {
      kept = false;
    }
    if (!kept) {
      // Nothing more is taken that could not be kept.
      keeper_ = nullptr;
      emit(TestPaperError{storage::kAnswerNotKept});
      co_return;
    }
  }
  emit(TestPaperLoaded{std::move(paper), fromTimer});
}

Future<void> TestPaperBloc::getJsonModel(GetJsonModelEvent event, Emitter<TestPaperState>& emit) {
  emit(TestPaperLoading{});
  try {
    const auto& test = event.testTitleData;
    const bool shuffle = models::textForm(test.shuffleQuestions) == "1";
    // A resumed attempt keeps the order it was shuffled in.
    if (shuffle) seedForShuffling = event.resume ? event.resume->seed : freshSeed();
    auto query = Json{{"test_title_id", test.id.json()}};
    auto listing = networkHelper_.getTestSectionList(std::move(query));
    auto sectionList = co_await std::move(listing);
    auto paper = paperFor(test);
    answerPaper_ = paper;
    // Built from this attempt's translated rows only.
    if (translationFetched_) {
      auto fetched = translationFetched_->future();
      co_await std::move(fetched);
    }
    // Both awaits are over by now, so the shared row lists are read in one go, with no other event
    // running in between on this thread.
    sections_ = TestHelper().getTestAnswerSectionsList(globalQuestionsList, sectionList, shuffle, seedForShuffling,
                                                       globalQuestionsListTranslated);
    newest_ = paper.copyWith({.testSections = sections_});
    // The kept answers go into the newest paper only; `sections_` stays as freshly built.
    if (event.resume) newest_ = event.resume->appliedTo(*newest_);
    // Emitted directly and not through passOn: the keeper is handed changes, not a paper that was
    // just built or restored.
    emit(TestPaperLoaded{*newest_, false});
  } catch (...) {
    emit(TestPaperError{errorText(std::current_exception())});
  }
}

Future<void> TestPaperBloc::generateTestMakerQuestions(GenerateTestMakerQuestionsEvent event,
                                                       Emitter<TestPaperState>& emit) {
  try {
    auto body = event.testMakerRequest.json();
    auto generating = networkHelper_.generateTestMakerQuestions(std::move(body));
    auto reply = co_await std::move(generating);
    const Json& data = reply.data.json();
    // Ends with the service's own message before anything is overwritten, so the earlier rows and
    // sections stay.
    if (reply.status != 200 || data.is_null()) {
      emit(TestPaperError{reply.message});
      co_return;
    }
    // The rows must be stored before the sections are built, because generatedSections picks its
    // questions from this list and would otherwise use the previous ones.
    if (models::findKey(data, "questions"))
      globalQuestionsList = home::requireRecords<TestQuestionPaperResponse>(data, "questions");
    if (const Json* generated = models::findKey(data, "sections")) sections_ = generatedSections(*generated);

    double totalMarks = 0;
    // Marks that are not a number count as 0: "2", "1.5" and an unreadable text give 3.5.
    for (const auto& row : globalQuestionsList) totalMarks += platform::tryParseDouble(row.positiveMarks).value_or(0);
    // No answer paper exists for these questions yet; `newest_` is untouched until
    // GetTestMakerJsonModelEvent brings the sections and marks back.
    emit(TestMakerQuestionsGenerated{globalQuestionsList, sections_, reply.message, totalMarks});
  } catch (...) {
    emit(TestPaperError{"Failed to generate questions: " + errorText(std::current_exception())});
  }
}

}  // namespace app

// Counterparts of the EXTERN lines at the end of the header; both places have to name the same
// types.
ENGINE_BLOC_INSTANTIATE(app::TestPaperEvent, app::TestPaperState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::TestPaperBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::TestPaperBloc);
