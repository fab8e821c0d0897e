/*
 * Runs one OMR attempt on a single screen: time bar on top, question paper in a web view, answer
 * sheet below, and the summary in place of all three when asked for. After the first frame it
 * starts the timer and sends the bloc one of resume, reattempt or start. From then on the bloc's
 * states choose the page. Two listeners wrapped around the pages handle what is not drawing: one
 * reacts to a failed start or submission, the other submits the test when the time is over.
 */
#include "app/screens/omr_test/omr_question_paper_screen.h"

#include <optional>

#include "app/blocs/omr_test/omr_test_bloc.h"
#include "app/blocs/omr_test/omr_test_timer_bloc.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/omr_test/omr_controls.h"
#include "app/screens/omr_test/omr_submitted_dialog.h"
#include "app/screens/omr_test/omr_test_details_screen.h"
#include "app/ui/buttons.h"
#include "app/ui/web/my_web_view.h"
#include "engine/nav/will_pop_scope.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr Color kBar = 0xFF151A38;

// The countdown and the way to the summary; empty until the first question shows.
ViewRef topBar() {
  // As only QuestionLoaded rebuilds the bar, it keeps the last question's index and test, and the
  // menu opens the summary from that question.
  return BlocBuilder<OmrTestBloc>(
      [](BuildContext& context, const OmrTestState& state) -> ViewRef {
        const auto* shown = std::get_if<QuestionLoaded>(&state);
        if (!shown) return Container({.color = kBar});
        auto openSummary = [&context, test = shown->test, index = shown->index] { context.read<OmrTestBloc>().add(ViewTestSummary{test, index}); };
        return Container({.padding = EdgeInsets::symmetric(12, 0),
                          .color = kBar,
                          .child = Row({.children = {Icon(IconData{0, "MaterialIcons", "access_time"}, {.color = Colors::white}),
                                                     SizedBox({.width = 8}),
                                                     omrTimeLeft(TextStyle{.color = Colors::white, .fontSize = 16, .fontWeight = FontWeight::bold}),
                                                     Spacer(SpacerOptions{}),
                                                     IconButton({.key = ValueKey<std::string>("omr-summary-menu"),
                                                                 .onPressed = std::move(openSummary),
                                                                 .color = Colors::white,
                                                                 .child = Icon(Icons::menu, {.color = Colors::white})})}})});
      },
      {.buildWhen = [](const OmrTestState&, const OmrTestState& next) { return std::holds_alternative<QuestionLoaded>(next); }});
}

// In the answer sheet's place once the start or the submission failed.
ViewRef failureStrip(BuildContext& context, const std::string& message) {
  // The system's back is refused on this screen, so after a failure this button is the way out
  // that the strip offers.
  return Container({.padding = EdgeInsets::all(16),
                    .color = Color(0xFFEEEEEE),
                    .child = Column({.mainAxisAlignment = MainAxisAlignment::center,
                                     .children = {Text(message, {.style = TextStyle{.color = Color(0xFFC62828)}, .maxLines = 3,
                                                                 .textAlign = TextAlign::center}),
                                                  SizedBox({.height = 12}),
                                                  PrimaryButton({.onPressed = [&context] { leaveOmrQuestionPaper(context); }, .text = "Go Back"})}})});
}

class OmrQuestionPaperScreenState final : public State<OmrQuestionPaperScreen> {
 public:
  void initState() override {
    // Waits for the first frame so that the listeners made in build are in place before the first
    // event is sent; a failure that came earlier would be missed.
    addPostFrameCallback([this] {
      // The screen may have gone before the frame ended, and its context could then not be used to
      // find the blocs.
      if (!mounted()) return;
      auto& timer = context().read<OmrTestTimerBloc>();
      auto& engine = context().read<OmrTestBloc>();
      const auto& paper = view();
      // Emptied before the timer starts, so that question times from an earlier attempt are not
      // counted in this one.
      timer.questionTime.clear();
      timer.add(StartTimer{&context(), paper.resume, paper.test});
      // Resuming is asked first, so it wins when both flags are set; a plain start happens only
      // when neither is.
      if (paper.resume)
        engine.add(ResumeTest{paper.test});
      else if (paper.reattempt)
        engine.add(ReattemptTest{paper.test});
      else
        engine.add(StartTest{paper.test, paper.solutionUrl});
    });
  }

  ViewRef build(BuildContext&) override {
    ViewRef pages = BlocBuilder<OmrTestBloc>([this](BuildContext& inner, const OmrTestState& state) -> ViewRef {
      const bool summary = std::holds_alternative<TestSummaryLoaded>(state);
      // Both pages stay in the stack and only the index changes, so going to the summary and back
      // does not throw the web view with the paper away. A state other than TestSummaryLoaded, a
      // failure included, shows the paper.
      return IndexedStack({.index = summary ? 0u : 1u, .children = {std::make_shared<OMRTestDetailsScreen>(), paper(inner)}});
    });
    ViewRef listening = BlocListener<OmrTestBloc>(
        [this](BuildContext& inner, const OmrTestState& state) {
          const auto* failed = std::get_if<OmrTestFailed>(&state);
          if (!failed) return;
          // The message is kept in the state because the bloc may move on; from then on paper()
          // puts the strip where the answer sheet was.
          setState([&] { failure_ = failed->message; });
          // Only a failed start stops the clock and shows the message on its own as well. A failed
          // submission is told by the strip alone.
          if (!failed->submitting) {
            // A test the back-end did not start has no time to count.
            inner.read<OmrTestTimerBloc>().add(StopTimer{});
            UIHelper::showMessage(inner, failed->message);
          }
          // Done for both kinds of failure, so that nothing lying above this screen hides the
          // strip.
          closeAboveOmrQuestionPaper(inner);
        },
        std::move(pages));
    ViewRef timed = BlocListener<OmrTestTimerBloc>(
        [this](BuildContext& inner, const OmrTestTimerState& state) {
          // Ticks pass by here; only the end of the time goes on to submit, without the student
          // doing anything.
          if (!std::holds_alternative<TimeOver>(state)) return;
          // The submission gets a new test made by copyWith, so the one the view holds, which the
          // paper still reads, is not replaced.
          auto last = std::make_shared<models::TestOmrModel>(view().test->copyWith("0"));
          inner.read<OmrTestBloc>().add(SubmitTest{std::move(last), &inner});
        },
        std::move(listening));
    // Answering false refuses the system's back, so an attempt cannot be dropped by an accidental
    // press.
    return WillPopScope({.onWillPop = []() -> Future<bool> { co_return false; },
                         .child = Scaffold({.body = SafeArea({.child = std::move(timed)}), .backgroundColor = Colors::white})});
  }

 private:
  ViewRef paper(BuildContext& context) {
    // Nothing in this state clears failure_, so once set the strip stays until the screen is
    // closed.
    ViewRef sheet = failure_ ? failureStrip(context, *failure_) : std::make_shared<OMRControls>();
    // The three parts share the height as 1, 14 and 4 of 19: at 760 the bar gets 40, the paper 560
    // and the sheet 160.
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                   .children = {Expanded({.flex = 1, .child = topBar()}),
                                Expanded({.flex = 14,
                                          .child = std::make_shared<MyWebView>(view().test->pdfUrl,
                                                                               MyWebViewOptions{.showAppBar = false, .horizontalPadding = 0})}),
                                Expanded({.flex = 4, .child = std::move(sheet)})}});
  }

  // A failure of this screen's own attempt: the app-wide engine may still hold the last one's.
  std::optional<std::string> failure_;
};

}  // namespace

std::unique_ptr<StateBase> OmrQuestionPaperScreen::createState() const { return std::make_unique<OmrQuestionPaperScreenState>(); }

}  // namespace app
