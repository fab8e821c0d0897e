/*
 * Runs a test attempt from opening to the last question. The state first looks for a kept attempt,
 * restores its clock and page, and installs the keeper that stores later changes; only then does
 * it ask TestPaperBloc for the questions. When these arrive, onAttempt() asks the same bloc to
 * build the paper, and the loaded paper gives the timer, section pills, question pages and control
 * panel. Moves go through goToQuestion() with the pager in the shared frame, after checks on
 * sections and mandatory answers. Practice tests skip both resuming and keeping.
 */
#include "app/screens/test_screen/test_screen.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/blocs/is_attempted/is_attempted_bloc.h"
#include "app/blocs/question_number/question_number_bloc.h"
#include "app/blocs/test_paper/test_paper_bloc.h"
#include "app/blocs/translation_question/translation_question_bloc.h"
#include "app/helpers/test_helper.h"
#include "app/helpers/leave_attempt_dialog.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/blocs/test_paper/kept_attempt.h"
#include "app/screens/test_screen/attempt_moves.h"
#include "app/screens/test_screen/question_page_view.h"
#include "app/screens/test_screen/test_end_drawer.h"
#include "app/screens/test_screen/timer_section_widget.h"
#include "app/storage/kept_attempts.h"
#include "app/storage/local_repo.h"
#include "app/ui/buttons.h"
#include "app/ui/state_views.h"
#include "engine/nav/route.h"
#include "engine/nav/will_pop_scope.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"
#include "platform/text/number_text.h"

using namespace engine;

namespace app {

namespace {

using models::TestAnswerPaper;

constexpr const char* kNoQuestionsInSection = "No questions are available in this section";

// The kept attempt of a test, none when there is none (or it cannot be read).
Future<std::optional<KeptAttempt>> readKeptAttempt(std::string testId) {
  std::optional<models::Json> record;
  try {
    auto reading = storage::getKeptAttempt(keptTestItem(testId));
    record = co_await std::move(reading);
  } catch (...) {
    co_return std::nullopt;  // an attempt that cannot be read starts afresh
  }
  if (!record) co_return std::nullopt;
  co_return KeptAttempt::fromJson(*record);
}

// Keeps the attempt of the test as its paper changes, with the question shown and the clock of
// that moment.
TestPaperBloc::Keeper attemptKeeper(std::string testId, std::shared_ptr<AttemptClock> clock, QuestionNumberBloc& numbers) {
  // The clock is shared and read each time the keeper runs, so the record has its values of that
  // moment. The question bloc is held by plain pointer and must outlive the keeper.
  return [item = keptTestItem(testId), clock = std::move(clock), numbers = &numbers](const models::TestAnswerPaper& paper) {
    KeptAttempt kept = KeptAttempt::of(paper);
    kept.question = std::get<CurrentQuestionNumberState>(numbers->state()).currentQuestionNumber;
    kept.seed = TestPaperBloc::seedForShuffling;
    kept.clock = {.timeInSeconds = clock->timeInSeconds,
                  .currentSectionId = clock->currentSectionId,
                  .spent = clock->spent,
                  .restOfTest = clock->restOfTest,
                  .sectionLeft = clock->sectionLeft};
    return storage::keepAttempt(item, kept.toJson());
  };
}

// The clock goes on from where it was kept.
void restoreClock(AttemptClock& clock, const KeptAttempt::Clock& kept) {
  // These are the same five clock fields that attemptKeeper() writes; a field added to one side
  // has to be added to the other.
  clock.timeInSeconds = kept.timeInSeconds;
  clock.currentSectionId = kept.currentSectionId;
  clock.spent = kept.spent;
  clock.restOfTest = kept.restOfTest;
  clock.sectionLeft = kept.sectionLeft;
  // This flag is not part of the kept record, so it is set here to show that the clock is already
  // under way.
  clock.started = true;
}

// Holds the frame whose pager, clock and ending are shared by the timer, the pages and the drawer,
// and the kept attempt while it is being resumed. The paper itself stays in TestPaperBloc.
class TestScreenState final : public State<TestScreen> {
 public:
  void initState() override {
    frame_.pageController = std::make_shared<PageController>(0);
    frame_.clock = std::make_shared<AttemptClock>();
    frame_.ending = std::make_shared<AttemptEnding>();
    if (view().testTitleData.fromTestMaker) {
      // A practice test exists only in its generation: there is nothing to resume it from.
      context().read<TestPaperBloc>().keepWith({});
      initializeTest();
      return;
    }
    // initState() cannot wait for the storage, so the screen may be built before the reading ends.
    // This screen asks for no questions until then, and the body shows the loading view.
    lifetime.run([this] { return resumeOrStart(); }).detach();
  }

  ViewRef build(BuildContext&) override {
    // Taken on the first build that finds a route and then left alone, so the ending keeps
    // referring to this screen's page even with dialogs above it.
    if (!frame_.ending->page) frame_.ending->page = ModalRoute::of(context());
    ViewRef body = BlocConsumer<TestPaperBloc>(
        {.listener = [this](BuildContext& context, const TestPaperState& state) { onAttempt(context, state); },
         .builder = [this](BuildContext& context, const TestPaperState& state) -> ViewRef { return bodyFor(context, state); },
         .buildWhen = [](const TestPaperState&, const TestPaperState& next) {
           // A loaded state that comes from the timer does not rebuild the body, which would
           // otherwise be built anew for the clock's sake. The widgets go on with the paper of the
           // last build.
           const auto* loaded = std::get_if<TestPaperLoaded>(&next);
           return !(loaded && loaded->fromTimer);
         }});
    // A back action never drops the attempt unasked.
    return WillPopScope({.onWillPop = [this] { return UIHelper::confirmLeavingAttempt(context()); },
                         .child = attemptScaffold(body)});
  }

 private:
  ViewRef attemptScaffold(ViewRef body) {
    const auto& test = view().testTitleData;
    // The drawer stands outside the body's consumer and has its own builder on TestPaperBloc, so
    // the timer filter above does not apply to it.
    return Scaffold({.key = frame_.scaffoldKey,
                     .body = SafeArea({.child = body}),
                     .endDrawer = std::make_shared<TestEndDrawer>(TestEndDrawerOptions{.frame = frame_,
                                                                                       .attemptMandatory = testText(test.attemptMandatory),
                                                                                       .partialMarking = testText(test.partialMarking),
                                                                                       .questionsUrl = testText(test.testQuestionsUrl),
                                                                                       .questionsUrl2 = testText(test.testQuestionsUrl2),
                                                                                       .testTitleData = test,
                                                                                       .subjectId = view().subjectId,
                                                                                       .testSeriesId = testText(test.testSeriesId)}),
                     .backgroundColor = Colors::white});
  }

  // Opens the test where its kept attempt was left, if it has one, and keeps it from then on.
  Future<void> resumeOrStart() {
    const std::string testId = testText(view().testTitleData.id);
    auto reading = readKeptAttempt(testId);
    resume_ = co_await std::move(reading);
    if (resume_) {
      // A record without clock values leaves the fresh clock as it is, not marked as started.
      if (!resume_->clock.timeInSeconds.empty()) restoreClock(*frame_.clock, resume_->clock);
      // Nothing shows the paper yet: every part is built with the pager that opens on that question.
      const auto page = static_cast<int>(std::max<std::int64_t>(resume_->question, 1) - 1);
      // The pager is replaced, not moved, so a rebuild is needed to hand the new one to the
      // widgets that hold a copy of the frame.
      setState([&] { frame_.pageController = std::make_shared<PageController>(page); });
      context().read<QuestionNumberBloc>().add(UpdateCurrentQuestionNumberEvent{std::max<std::int64_t>(resume_->question, 1)});
    }
    // Installed after the clock is restored, so that it cannot record the fresh clock over the
    // kept one, and before the questions are requested, so that it is in place when the paper is
    // built.
    context().read<TestPaperBloc>().keepWith(attemptKeeper(testId, frame_.clock, context().read<QuestionNumberBloc>()));
    initializeTest();
  }

  void initializeTest() {
    auto& testBloc = context().read<TestPaperBloc>();
    // The blocs come from the context and are not created here, so the translation and the
    // submission flag are reset before a new attempt loads.
    context().read<TranslationQuestionBloc>().add(ResetTranslation{});
    testBloc.add(UpdateTestsubmissionEvent{false});
    const auto& test = view().testTitleData;
    // A practice test has no question addresses: one event with the maker's request generates it,
    // and a missing request is sent as a default JsonValue.
    if (test.fromTestMaker) {
      testBloc.add(GenerateTestMakerQuestionsEvent{view().testMakerRequest.value_or(models::JsonValue())});
      return;
    }
    testBloc.add(UpdateQuestionDetailsEvent{testText(test.testQuestionsUrl)});
    testBloc.add(UpdateTranslationQuestionDetailsEvent{testText(test.testQuestionsUrl2)});
  }

  // Carries loading forward one step per state: questions that have arrived, fetched or generated,
  // lead to the request for the paper and to a list of attempted flags of their number. The first
  // loaded paper of a resumed attempt then sets those flags. An error is also shown as a message,
  // besides the body's own error view.
  void onAttempt(BuildContext& context, const TestPaperState& state) {
    if (const auto* questions = std::get_if<TestQuestionsLoaded>(&state)) {
      // resume_ stays set after this, because the loaded branch below still needs it.
      context.read<TestPaperBloc>().add(GetJsonModelEvent{view().testTitleData, resume_});
      context.read<IsAttemptedBloc>().add(InitiateListEvent{static_cast<std::int64_t>(questions->questions.size())});
    } else if (const auto* generated = std::get_if<TestMakerQuestionsGenerated>(&state)) {
      context.read<TestPaperBloc>().add(
          GetTestMakerJsonModelEvent{view().testTitleData, platform::doubleToString(generated->totalMarks), generated->sections});
      context.read<IsAttemptedBloc>().add(InitiateListEvent{static_cast<std::int64_t>(generated->questions.size())});
    } else if (const auto* error = std::get_if<TestPaperError>(&state)) {
      UIHelper::showMessage(context, error->message);
    } else if (const auto* loaded = std::get_if<TestPaperLoaded>(&state); loaded && resume_) {
      // The palette's answered marks come back with the answers.
      for (const auto number : KeptAttempt::answeredNumbers(loaded->answerPaper))
        context.read<IsAttemptedBloc>().add(MarkQuestionAsAttempted{number, true});
      // Cleared so that the marks are put back once, from the first loaded paper; later loaded
      // states skip this branch.
      resume_.reset();
    }
  }

  ViewRef bodyFor(BuildContext&, const TestPaperState& state) {
    if (const auto* error = std::get_if<TestPaperError>(&state)) return NoData({.message = error->message});
    const auto* loaded = std::get_if<TestPaperLoaded>(&state);
    // This also covers the steps between, when the questions are there but the paper is not yet
    // built.
    if (!loaded) return Loading();
    // A copy, since the builders and callbacks below keep using the paper after this state has
    // been replaced.
    const TestAnswerPaper paper = loaded->answerPaper;
    const auto& test = view().testTitleData;
    ViewRef timer = std::make_shared<TimerSectionWidget>(TimerSectionWidgetOptions{.frame = frame_,
                                                                                   .timeParts = splitTimeParts(testText(test.time)),
                                                                                   .testTitle = testText(test.title),
                                                                                   .showPause = testText(test.showPause),
                                                                                   .answerPaper = paper,
                                                                                   .partialMarking = testText(test.partialMarking),
                                                                                   .questionsUrl = testText(test.testQuestionsUrl),
                                                                                   .questionsUrl2 = testText(test.testQuestionsUrl2),
                                                                                   .subjectId = view().subjectId,
                                                                                   .testTitleData = test});
    ViewRef pages = std::make_shared<QuestionPageView>(
        QuestionPageViewOptions{.frame = frame_, .configuration = view().configuration, .testTitleData = test, .subjectId = view().subjectId});
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                   .children = {timer, SizedBox({.height = 10}), sectionPills(paper), SizedBox({.height = 10}), Expanded({.child = pages}),
                                controlPanel(paper)}});
  }

  ViewRef sectionPills(const TestAnswerPaper& paper) {
    return BlocBuilder<QuestionNumberBloc>([this, paper](BuildContext& context, const QuestionNumberState& state) -> ViewRef {
      const auto n = std::get<CurrentQuestionNumberState>(state).currentQuestionNumber;
      TestHelper helper;
      const auto current = helper.getTestSectionIdFromCurrentQuestion(n, paper);
      const bool restricted = helper.isTestRestricted(paper.time);
      Views pills;
      for (const auto& section : paper.testSections) {
        const bool here = section.sectionId == current;
        const Color textColor = here ? Colors::white : (restricted ? Color(0x80000000) : Colors::black);
        // Questions are numbered from 1, so 0 is free to stand for a section that has none.
        const std::int64_t first = section.questions.empty() ? 0 : section.questions.front().questionNumber;
        pills.push_back(GestureDetector(
            {.onTap = [this, &context, paper, first] {
               // With a '+' in the time text, as in "30+45", every pill answers with the message,
               // the current section's included. This comes before the check for an empty section,
               // so such a test never shows that other message.
               if (paper.time.find('+') != std::string::npos) {
                 UIHelper::showMessage(context, kSectionSwitchMessage);
                 return;
               }
               if (first == 0) {
                 UIHelper::showMessage(context, kNoQuestionsInSection);
                 return;
               }
               goToQuestion(context, *frame_.pageController, first);
             },
             .child = Container({.padding = EdgeInsets::symmetric(14, 6),
                                 .margin = EdgeInsets::symmetric(4, 0),
                                 .decoration = BoxDecoration{.color = here ? Colors::black : Color(0xFFEEEEEE),
                                                             .borderRadius = BorderRadius::circular(20)},
                                 .child = Text(section.sectionTitle, {.style = TextStyle{.color = textColor, .fontSize = 13},
                                                                      .maxLines = 2,
                                                                      .overflow = TextOverflow::ellipsis})})}));
      }
      return SizedBox({.height = 40,
                       .child = ListView(std::move(pills), {.scrollDirection = Axis::horizontal, .padding = EdgeInsets::symmetric(8, 0)})});
    });
  }

  ViewRef controlPanel(const TestAnswerPaper& paper) {
    // Two builders are nested because the row depends on both the question shown and its attempted
    // flag; a change in either rebuilds the buttons.
    return BlocBuilder<QuestionNumberBloc>([this, paper](BuildContext&, const QuestionNumberState& number) -> ViewRef {
      const auto n = std::get<CurrentQuestionNumberState>(number).currentQuestionNumber;
      return BlocBuilder<IsAttemptedBloc>([this, paper, n](BuildContext& context, const IsAttemptedState& attempted) -> ViewRef {
        const auto& flags = std::get<IsQuestionAttemptedState>(attempted).attemptedFlags;
        // Question n has its flag at n - 1. The range is tested first, since the list can be
        // shorter than the paper: with 4 flags, question 5 counts as not answered instead of
        // reading past the end.
        const bool answered = n >= 1 && static_cast<std::size_t>(n) <= flags.size() && flags[static_cast<std::size_t>(n - 1)];
        const auto declared = models::asInt(view().testTitleData.questions.json());
        const auto last = paperQuestionCount(paper);
        // The forward arrow is left out on the question whose number equals the declared count, if
        // there is one, and from the paper's last question on. With 30 declared and 30 in the
        // paper, question 29 has the arrow and 30 does not.
        const bool hasNext = !(declared && n == *declared) && n < last;
        auto arrow = [&](bool forward) -> ViewRef {
          // The outer lambda is used at once and may capture by reference; this one runs on a
          // later tap and takes its values by copy.
          return IconButton({.onPressed = [this, &context, paper, n, answered, forward] { moveBy(context, paper, n, answered, forward); },
                             .tooltip = forward ? "Next question" : "Previous question",
                             .child = Icon(IconData{0, "MaterialIcons", forward ? "arrow_forward_ios" : "arrow_back_ios"})});
        };
        // A 48-wide box holds the place of a missing arrow, so the two buttons between do not
        // shift at the first and last question.
        Views row{n > 1 ? arrow(false) : SizedBox({.width = 48}), SizedBox({.width = 4}),
                  Expanded({.child = SecondaryButton({.onPressed = [&context, paper, n] {
                                                        // Both blocs must be told: one changes the paper,
                                                        // the other the flag that moveBy() goes by. With the
                                                        // paper alone changed, a mandatory question would
                                                        // still count as answered.
                                                        context.read<TestPaperBloc>().add(UpdateOptionEvent{n, std::nullopt, false, 1, std::nullopt, paper});
                                                        context.read<IsAttemptedBloc>().add(MarkQuestionAsAttempted{n, false});
                                                      },
                                                      .text = "Clear Response",
                                                      .fontSize = 14})}),
                  SizedBox({.width = 8}),
                  Expanded({.child = PrimaryButton({.onPressed = [this, &context, paper, n] { saveAndNext(context, paper, n); },
                                                    .text = "Save & Next",
                                                    .fontSize = 14})}),
                  SizedBox({.width = 4}), hasNext ? arrow(true) : SizedBox({.width = 48})};
        return Container({.padding = EdgeInsets::symmetric(8, 10),
                          .decoration = BoxDecoration{.color = Colors::white,
                                                      .boxShadow = {BoxShadow{.color = 0x22000000, .offset = {0, -1}, .blurRadius = 4}}},
                          .child = Row({.children = std::move(row)})});
      });
    });
  }

  void moveBy(BuildContext& context, const TestAnswerPaper& paper, std::int64_t n, bool answered, bool forward) {
    // The mandatory rule holds in both directions: an unanswered question cannot be left backwards
    // either.
    if (testText(view().testTitleData.attemptMandatory) == "1" && !answered) {
      UIHelper::showMessage(context, "Please attempt the current question");
      return;
    }
    TestHelper helper;
    // Only a step that crosses into another section is refused, and only in a restricted test;
    // steps inside the section pass.
    if (helper.isSectionChanged(n, forward, paper) && helper.isTestRestricted(paper.time)) {
      UIHelper::showMessage(context, kSectionSwitchMessage);
      return;
    }
    const auto next = forward ? n + 1 : n - 1;
    // Keeps the pager within 1 to the paper's count: in a paper of 10, forward from 10 gives 11
    // and back from 1 gives 0, and both are dropped.
    if (next < 1 || next > paperQuestionCount(paper)) return;
    goToQuestion(context, *frame_.pageController, next);
  }

  void saveAndNext(BuildContext& context, const TestAnswerPaper& paper, std::int64_t n) {
    TestHelper helper;
    // On the last question of a section in a restricted test this button stops as the arrow does.
    // The drawer's "Submit Section" is the way on, as it moves without this check.
    if (helper.isSectionChanged(n, true, paper) && helper.isTestRestricted(paper.time)) {
      UIHelper::showMessage(context, kSectionSwitchMessage);
      return;
    }
    // The answer was stored when it was chosen; on the paper's last question there is no page
    // to move to.
    if (n < paperQuestionCount(paper)) goToQuestion(context, *frame_.pageController, n + 1);
  }

  // Copied into the timer, the pages and the drawer; the copies share one clock and one ending, so
  // what one part changes there the others see.
  AttemptFrame frame_;
  std::optional<KeptAttempt> resume_;  // until the resumed paper is built
};

}  // namespace

std::unique_ptr<StateBase> TestScreen::createState() const { return std::make_unique<TestScreenState>(); }

}  // namespace app
