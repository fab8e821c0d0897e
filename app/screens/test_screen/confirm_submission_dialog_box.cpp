/*
 * Carries an attempt from the question "are you sure" to its result inside one dialog. A
 * submission gets a paper with the time left from TestPaperBloc, uploads it unless the test comes
 * from the test maker, and hands the end of the attempt to EndTestAttemptBloc; submitTest finishes
 * there and onEnd takes up the bloc's answer. The AttemptEnding shared with the other openers
 * holds the flags that decide whether a further dialog may open. Acceptance replaces this dialog
 * with the result, while a failure either closes it or offers a retry.
 */
#include "app/screens/test_screen/confirm_submission_dialog_box.h"

#include <algorithm>

#include "app/blocs/end_test_attempt/end_test_attempt_bloc.h"
#include "app/blocs/test_paper/test_paper_bloc.h"
#include "app/config/edition_settings.h"
#include "app/config/flavor_config.h"
#include "app/helpers/test_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/tests/end_test_attempt_request_resource.h"
#include "app/screens/test_result/view_result_dialog_box.h"
#include "app/blocs/test_paper/kept_attempt.h"
#include "app/screens/test_screen/attempt_moves.h"
#include "app/screens/test_screen/test_answer_file.h"
#include "app/screens/test_screen/test_submission_button.h"
#include "app/storage/kept_attempts.h"
#include "app/storage/local_repo.h"
#include "app/ui/buttons.h"
#include "app/ui/state_views.h"
#include "engine/nav/modal_routes.h"
#include "engine/nav/navigator.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::TestAnswerPaper;

// Attempts against the test-pass service are also kept on the device.
bool inTestPassMode() {
  const auto& testPassBase = EditionSettings::current().testPassBaseUrl;
  // The empty check comes first, or an edition without a test-pass address would match an equally
  // empty base URL.
  return !testPassBase.empty() && FlavorConfig::instance().baseUrl == testPassBase;
}

ViewRef progressRow(ViewRef label) {
  return Row({.children = {SizedBox({.width = 28, .height = 28, .child = CircularProgressIndicator({.color = Colors::black, .strokeWidth = 3})}),
                           SizedBox({.width = 16}), Expanded({.child = std::move(label)})}});
}

class ConfirmSubmissionDialogBoxState final : public State<ConfirmSubmissionDialogBox> {
 public:
  void initState() override {
    // A confirmation waits for its button, so only a time-up starts by itself, and only with a
    // loaded paper, because submitTest takes the time left from the attempt's next full update.
    if (!view().isTimeUp || submitStarted) return;
    submitStarted = true;
    if (std::holds_alternative<TestPaperLoaded>(context().read<TestPaperBloc>().state())) startSubmission();
  }

  ViewRef build(BuildContext&) override {
    // Looked up once, on the first build. Only a confirmation registers its route, so that a
    // time-up can find and remove it; a time-up dialog must not be taken for a question still
    // open.
    if (!ownRoute) {
      ownRoute = ModalRoute::of(context());
      if (view().ending && !view().isTimeUp) view().ending->confirmation = ownRoute;
    }
    ViewRef body = BlocBuilder<TestPaperBloc>(
        [this](BuildContext&, const TestPaperState& attempt) -> ViewRef {
          // The submission's own round trip through the attempt (the time left put on the paper)
          // is part of a loaded attempt.
          if (!std::holds_alternative<TestPaperLoaded>(attempt) && !std::holds_alternative<TestPaperSubmission>(attempt))
            return std::make_shared<Offline>();
          return BlocBuilder<EndTestAttemptBloc>([this](BuildContext&, const EndTestAttemptState& ending) { return content(ending); });
        },
        // Neither that round trip nor the stopwatch's ticks change anything here.
        {.buildWhen = [](const TestPaperState&, const TestPaperState& next) {
          const auto* loaded = std::get_if<TestPaperLoaded>(&next);
          return !std::holds_alternative<TestPaperSubmission>(next) && !(loaded && loaded->fromTimer);
        }});
    return BlocListener<EndTestAttemptBloc>(
        [this](BuildContext&, const EndTestAttemptState& state) { onEnd(state); },
        Dialog({.backgroundColor = Colors::white,
                .borderRadius = BorderRadius::circular(12),
                .child = Padding({.padding = EdgeInsets::all(20), .child = body})}));
  }

  void dispose() override {
    timedPaper.cancel();
    // Cleared only while it still points at this dialog: a time-up may have reset it already, and
    // another confirmation's route must survive this one's disposal.
    if (view().ending && view().ending->confirmation == ownRoute) view().ending->confirmation = nullptr;
  }

 private:
  ViewRef content(const EndTestAttemptState& ending) {
    // The failure is tested before isTimeUp, which stays true for the dialog's whole life and
    // would otherwise keep the progress row in place of the Retry button.
    if (failure)
      return Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                     .mainAxisSize = MainAxisSize::min,
                     .children = {Text(*failure, {.style = TextStyle{.fontSize = 16}}), SizedBox({.height = 20}),
                                  PrimaryButton({.onPressed = [this] { retry(); }, .text = "Retry"})}});
    if (std::holds_alternative<EndTestAttemptLoading>(ending)) return progressRow(Text("Please wait..."));
    if (view().isTimeUp)
      return progressRow(Text("Time Out!\nSubmitting your test...", {.style = TextStyle{.fontSize = 16}}));
    return Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                   .mainAxisSize = MainAxisSize::min,
                   .children = {Text("Are you sure you want to submit the Test?", {.style = TextStyle{.fontSize = 16}}),
                                SizedBox({.height = 20}),
                                std::make_shared<TestSubmissionButton>(TestSubmissionButtonOptions{.onConfirm = [this] { startSubmission(); }})}});
  }

  void startSubmission() {
    lifetime.run([this] { return submitTest(); }).ignore();
  }

  void retry() {
    // Clearing the message first brings the progress row back while the new try runs.
    setState([this] { failure.reset(); });
    startSubmission();
  }

  // The paper once the timer has put the seconds left on it: the first full update of the attempt
  // after the submission began.
  Future<TestAnswerPaper> paperWithTimeLeft(TestPaperBloc& attempt) {
    // Ticks are passed over, and so is any loaded state before the submission began. With the
    // states tick, submission(true), tick, loaded, it is the fourth that completes the future.
    Completer<TestAnswerPaper> timed;
    // Held by pointer because the listener's captures are const, yet the flag has to change
    // between two calls.
    auto began = std::make_shared<bool>(false);
    // Listening starts before the event is added, so the update it causes cannot be missed. The
    // isCompleted check matters because further updates may arrive until submitTest cancels the
    // subscription.
    timedPaper = attempt.stream().listen([timed, began](const TestPaperState& state) {
      if (const auto* submission = std::get_if<TestPaperSubmission>(&state)) *began = submission->submitted;
      const auto* loaded = std::get_if<TestPaperLoaded>(&state);
      if (*began && loaded && !loaded->fromTimer && !timed.isCompleted()) timed.complete(loaded->answerPaper);
    });
    attempt.add(UpdateTestsubmissionEvent{true});
    return timed.future();
  }

  Future<void> submitTest() {
    auto& attempt = context().read<TestPaperBloc>();
    // A copy of its own, which stays valid across the awaits below.
    const ConfirmSubmissionOptions o = view();
    // Raised before the first wait, so that a "Submit Test" tap in the meantime opens no second
    // dialog.
    if (o.ending) o.ending->submitting = true;
    TestAnswerPaper paper;
    if (submitted) {
      // A retry sends the paper its first try kept.
      paper = *submitted;
    } else {
      auto timing = paperWithTimeLeft(attempt);
      paper = co_await std::move(timing);
      timedPaper.cancel();
      // Nothing is left once the time is up, whatever a section's count stopped at.
      if (o.isTimeUp || paper.timeRemaining < 0) paper = paper.copyWith({.timeRemaining = 0});
      // Kept before the upload: a retry then sends the same answers and time, and a failed
      // confirmation can give the attempt its time back.
      submitted = paper;
    }

    std::string address;
    if (!o.testTitleData.fromTestMaker) {
      // Whatever the upload throws ends in the same message. The bloc has not been asked for
      // anything by then, so awaitingEnd is still false and onEnd stays out of it.
      bool uploaded = true;
      try {
        auto uploading = createAndUploadJsonFile(context(), paper, o.partialMarking);
        address = co_await std::move(uploading);
      } catch (...) {
        uploaded = false;
      }
      if (!uploaded) {
        failed("Some unexpected error occurred!");
        co_return;
      }
      // Noted now and read in onEnd. A test maker's test skips this branch and leaves it false, so
      // it is not added to the attempted tests.
      testPassAtSubmission = inTestPassMode();
    }
    const double score = TestHelper().calculateScore(paper);
    // Set before the event is added, since onEnd ignores every state that comes while this is
    // false.
    awaitingEnd = true;
    auto& ending = context().read<EndTestAttemptBloc>();
    // A test maker's test passes the paper itself, as no file was uploaded; the others send the
    // paper's id with the address of its file.
    if (o.testTitleData.fromTestMaker) {
      ending.add(LoadTestMakerEndTestAttempt{paper, std::to_string(paper.timeRemaining), score});
    } else {
      const models::EndTestAttemptRequestResource request{.id = paper.id, .answer = address, .timeRemaining = paper.timeRemaining, .marks = score};
      ending.add(LoadEndTestAttempt{models::JsonValue(request.toJson())});
    }
  }

  void onEnd(const EndTestAttemptState& state) {
    // Lets a single answer through for each submission: both outcomes below clear the flag, while
    // other states, such as loading, leave it set.
    if (!awaitingEnd) return;
    if (const auto* loaded = std::get_if<EndTestAttemptLoaded>(&state)) {
      awaitingEnd = false;
      const ConfirmSubmissionOptions o = view();
      if (o.ending) {
        o.ending->accepted = true;
        o.ending->submitting = false;
      }
      if (!o.testTitleData.fromTestMaker) {
        // Accepted: nothing of this attempt is kept to be resumed any more.
        context().read<TestPaperBloc>().keepWith({});
        storage::dropKeptAttempt(keptTestItem(testText(o.testTitleData.id))).ignore();
      }
      // Only an attempt the back-end has recorded counts as taken.
      if (testPassAtSubmission)
        storage::LocalRepo()
            .addAttemptedTest(o.testTitleData.copyWith({.isCompleted = true,
                                                        .isTestAttempted = true,
                                                        .testSeriesId = models::JsonValue(models::Json(o.testSeriesId)),
                                                        .testSubjectId = models::JsonValue(models::Json(o.subjectId))}))
            .ignore();
      // The result gets the bloc's paper when one is loaded, and otherwise the paper that was
      // submitted. All of this is gathered before close(), because it reads through this dialog's
      // context.
      const auto* current = std::get_if<TestPaperLoaded>(&context().read<TestPaperBloc>().state());
      ViewResultDialogBoxOptions result{.testId = loaded->testAttempt.testId,
                                        .answerPaper = current ? current->answerPaper : submitted,
                                        .testTitleData = o.testTitleData,
                                        .subjectId = o.subjectId,
                                        .testSeriesId = o.testSeriesId,
                                        .fromSubmission = true,
                                        .partialMarking = o.partialMarking,
                                        .questionsUrl = o.questionsUrl,
                                        .questionsUrl2 = o.questionsUrl2,
                                        .attemptRoute = o.ending ? o.ending->page : nullptr};
      auto& navigator = close();
      showViewResultAfterSubmission(navigator, std::move(result));
    } else if (std::holds_alternative<EndTestAttemptError>(state)) {
      awaitingEnd = false;
      failed("Some Error Occurred!");
    }
  }

  // Closes the dialog with the message, and the attempt goes on with the time it had left. At
  // time-up there is no time left to go on with: the failure stays here with its retry.
  void failed(const std::string& message) {
    // Lowered in both cases, so that showConfirmSubmission no longer refuses a confirmation.
    if (view().ending) view().ending->submitting = false;
    if (view().isTimeUp) {
      setState([&] { failure = message; });
      return;
    }
    // The bloc and the message sink are fetched while the dialog is still up, since its context is
    // not to be used once close() has removed the route.
    auto& attempt = context().read<TestPaperBloc>();
    auto showMessage = UIHelper::messageSinkFor(context());
    const auto paper = submitted;
    close();
    // Takes back the true sent by paperWithTimeLeft, then restores the time: a paper kept with 125
    // left goes on from 125.
    attempt.add(UpdateTestsubmissionEvent{false});
    if (paper) attempt.add(UpdateTotalTimeRemainingEvent{paper->timeRemaining, *paper});
    showMessage(message);
  }

  NavigatorState& close() {
    // Removes exactly this dialog's route, wherever it lies in the stack, instead of popping the
    // top one. The navigator is taken from the route beforehand, and onEnd opens the result on it.
    Route* route = ModalRoute::of(context());
    NavigatorState& navigator = *route->navigator();
    navigator.removeRoute(*route);
    return navigator;
  }

  bool submitStarted = false;
  bool awaitingEnd = false;
  bool testPassAtSubmission = false;
  // Empty until the first try has its timed paper; from then on each retry reuses it.
  std::optional<TestAnswerPaper> submitted;
  std::optional<std::string> failure;  // a time-up submission that failed, until its retry
  Route* ownRoute = nullptr;
  StreamSubscription timedPaper;
};

}  // namespace

std::unique_ptr<StateBase> ConfirmSubmissionDialogBox::createState() const {
  return std::make_unique<ConfirmSubmissionDialogBoxState>();
}

void showConfirmSubmission(BuildContext& context, ConfirmSubmissionOptions options) {
  // Without a shared ending there is nothing to check and the dialog simply opens. Otherwise an
  // accepted attempt stops every opener, while an open confirmation or a running submission stops
  // only another confirmation.
  if (const auto ending = options.ending) {
    if (ending->accepted) return;
    if (!options.isTimeUp && (ending->confirmation || ending->submitting)) return;
    if (options.isTimeUp && ending->confirmation) {
      NavigatorState& navigator = *ModalRoute::of(context)->navigator();
      const auto routes = navigator.routes();
      // The pointer is compared with the routes the navigator still holds before it is used,
      // because removeRoute needs a route that is really there.
      if (std::find(routes.begin(), routes.end(), ending->confirmation) != routes.end()) navigator.removeRoute(*ending->confirmation);
      // Reset here without waiting for the old dialog's dispose, which then finds a different
      // value and leaves it alone.
      ending->confirmation = nullptr;
    }
  }
  auto dialog = std::make_shared<ConfirmSubmissionDialogBox>(std::move(options));
  showDialog(context, ShowDialogOptions{.builder = [dialog](BuildContext&) -> ViewRef { return dialog; }, .barrierDismissible = false})
      .ignore();
}

}  // namespace app
