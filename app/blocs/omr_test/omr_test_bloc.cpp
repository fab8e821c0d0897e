/*
 * Drives an OMR attempt as a state machine whose current state also acts as the lock. Starting or
 * reattempting goes to the back-end first, then resets the shared test record, stores the sheet
 * and shows question 0. Marks are written to the stored sheet before they reach the shared record,
 * and are refused once the state is no longer a running one. Submission leaves the running states
 * before its first wait, works on a copy of the record, and marks the shared one completed after
 * the back-end and the store have both taken it. Failures end in OmrTestFailed.
 */
#include "app/blocs/omr_test/omr_test_bloc.h"

#include <nlohmann/json.hpp>

#include "app/blocs/omr_test/omr_sheet_store.h"
#include "app/blocs/omr_test/omr_test_timer_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/answer_file_upload.h"
#include "app/helpers/error_text.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/test_omr/omr_marking.h"
#include "app/screens/omr_test/omr_submitted_dialog.h"
#include "app/storage/kept_writes.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;
using models::Json;
using State = OmrTestState;

// LoadingOmr counts as running because _attemptQuestion stays in it while a mark is being stored;
// without it the countdown would skip its store and a submission would be refused during that
// wait. The timer bloc asks this same question before it stores the time.
bool isAttemptRunning(const OmrTestState& state) {
  return std::holds_alternative<QuestionLoaded>(state) || std::holds_alternative<TestSummaryLoaded>(state) ||
         std::holds_alternative<LoadingOmr>(state);
}

namespace {

// Throws instead of returning an empty value, so that a bad number ends in the caller's catch as
// an OmrTestFailed; `what` opens the message.
std::int64_t wholeNumber(const std::string& text, const char* what) {
  const auto value = models::omrWholeNumber(text);
  if (!value) throw std::invalid_argument(std::string(what) + " is not a whole number: " + text);
  return *value;
}

}  // namespace

OmrTestBloc::OmrTestBloc(NetworkHelper network) : Bloc(OmrTestInitial{}), network_(std::move(network)) {
  on<LoadQuestion>([](LoadQuestion event, Emitter<State>& emit) -> Future<void> {
    emit(QuestionLoaded{std::move(event.test), event.index});
    co_return;
  });
  on<ResumeTest>([](ResumeTest event, Emitter<State>& emit) -> Future<void> {
    // A resumed attempt makes no back-end call and is not initialized again, which would drop what
    // was already answered.
    adoptOmrSheet(*event.test);
    emit(QuestionLoaded{std::move(event.test), 0});
    co_return;
  });
  on<StartTest>([this](StartTest event, Emitter<State>& emit) { return _startTest(std::move(event), emit); });
  on<ReattemptTest>([this](ReattemptTest event, Emitter<State>& emit) { return _reattemptTest(std::move(event), emit); });
  on<ViewTestSummary>([this](ViewTestSummary event, Emitter<State>& emit) -> Future<void> {
    _loadTestSummary(event, emit);
    co_return;
  });
  on<AttemptQuestion>([this](AttemptQuestion event, Emitter<State>& emit) { return _attemptQuestion(std::move(event), emit); });
  on<MoveToPreviousQuestion>([](MoveToPreviousQuestion event, Emitter<State>& emit) -> Future<void> {
    // The index is that of the question being left, so 4 leads to 3. It is unsigned and not
    // checked here: the sender must not pass 0.
    emit(LoadingOmr{});
    emit(QuestionLoaded{std::move(event.test), event.index - 1});
    co_return;
  });
  on<MoveToNextQuestion>([](MoveToNextQuestion event, Emitter<State>& emit) -> Future<void> {
    // The sender also keeps this in range: from index 3 it goes to 4 without a look at the number
    // of rows.
    emit(LoadingOmr{});
    emit(QuestionLoaded{std::move(event.test), event.index + 1});
    co_return;
  });
  on<SubmitTest>([this](SubmitTest event, Emitter<State>& emit) { return _submitTest(std::move(event), emit); });
  on<SheetNotKept>([this](SheetNotKept, Emitter<State>& emit) -> Future<void> {
    // The report may arrive after a submission has begun or the attempt has failed; it must not
    // replace those states.
    if (isAttemptRunning(state())) emit(OmrTestFailed{storage::kAnswerNotKept, false});
    co_return;
  });
}

Future<void> OmrTestBloc::_startTest(StartTest event, Emitter<State>& emit) {
  // Nothing of the last attempt may count as running while this one starts.
  emit(OmrTestInitial{});
  OmrTestRef test = event.test;
  try {
    const std::string userId = co_await storage::LocalRepo().getUserId();
    // The time is in minutes: "90" gives 5400 seconds. It is read before the back-end call, so a
    // test with an unreadable time is never started there.
    const std::int64_t seconds = wholeNumber(test->time, "The test's time") * 60;
    Json body{{"test_id", test->testSeriesId}, {"user_id", userId}, {"time_remaining", std::to_string(seconds)}, {"answer", ""}};
    co_await network_.startOmrTest(std::move(body));
    // Reset after the back-end has accepted the start, so a refused start leaves the record as it
    // was.
    test->initialize();
    auto key = co_await network_.getOmrSolutionFromUrl(event.solutionUrl);
    // The callable is copied into a local, which lives in the coroutine's frame for as long as the
    // wait below lasts.
    auto keep = omrTestStore().setSolution;
    co_await keep(std::move(key), test->id);
    // The sheet is stored before QuestionLoaded makes the attempt a running one, since marks and
    // countdown stores are accepted from then on.
    co_await storeOmrSheet(*test);
    emit(QuestionLoaded{test, 0});
  } catch (...) {
    emit(OmrTestFailed{errorText(std::current_exception()), false});
  }
}

// Follows the same order as _startTest but sends no time and fetches no solution; _submitTest will
// read the one already kept under the test's id.
Future<void> OmrTestBloc::_reattemptTest(ReattemptTest event, Emitter<State>& emit) {
  emit(OmrTestInitial{});
  OmrTestRef test = event.test;
  try {
    const std::string userId = co_await storage::LocalRepo().getUserId();
    Json body{{"test_id", test->testSeriesId}, {"user_id", userId}};
    co_await network_.reattemptOmrTest(std::move(body));
    test->initialize();
    co_await storeOmrSheet(*test);
    emit(QuestionLoaded{test, 0});
  } catch (...) {
    emit(OmrTestFailed{errorText(std::current_exception()), false});
  }
}

Future<void> OmrTestBloc::_attemptQuestion(AttemptQuestion event, Emitter<State>& emit) {
  if (!isAttemptRunning(state())) co_return;  // nothing is marked on a sheet being submitted
  // Still a running state, so the countdown keeps storing while the mark is written, but its
  // per-question seconds pause because no question is shown.
  emit(LoadingOmr{});
  // The seconds spent come from the countdown bloc's per-question map. Without a context, without
  // that bloc, or for a question it has not counted yet, the mark is stored with 0 seconds.
  const auto* clock = event.context ? event.context->maybeRead<OmrTestTimerBloc>() : nullptr;
  std::int64_t seconds = 0;
  if (clock) {
    if (auto found = clock->questionTime.find(event.index); found != clock->questionTime.end()) seconds = found->second;
  }
  // Shown as marked only once it is kept.
  bool kept = true;
  try {
    auto stored = storeOmrMark(*event.test, event.index, event.letter, seconds);
    co_await std::move(stored);
  } catch (...) {
    kept = false;
  }
  if (!kept) {
    // The state is read again because it may have changed during the wait: a submission begun
    // meanwhile must not be turned into a failure.
    if (isAttemptRunning(state())) emit(OmrTestFailed{storage::kAnswerNotKept, false});
    co_return;
  }
  // The shared record changes here, after the store succeeded, and does so even if the student has
  // moved to another question.
  event.test->attemptQuestion(event.index, event.letter, seconds);
  // Drawn again where the student still is on that question; one who has moved on or opened the
  // summary meanwhile stays there.
  const auto* shown = std::get_if<QuestionLoaded>(&state());
  if (std::holds_alternative<LoadingOmr>(state()) || (shown && shown->test == event.test && shown->index == event.index)) {
    // QuestionLoaded compares the record by identity and the index, so a new mark alone leaves it
    // equal to the one shown. Passing through LoadingOmr makes the second emit a change.
    emit(LoadingOmr{});
    emit(QuestionLoaded{event.test, event.index});
  }
}

// The total is the test's own question count, or the number of rows when that text is not a whole
// number. With "50" questions and 12 attempted rows the summary holds "12" and "38".
void OmrTestBloc::_loadTestSummary(const ViewTestSummary& event, Emitter<State>& emit) {
  std::int64_t answered = 0;
  for (const auto& row : event.test->rows())
    if (row.state == models::TestOmrAttemptState::attempted) ++answered;
  const std::int64_t questions =
      models::omrWholeNumber(event.test->questions).value_or(static_cast<std::int64_t>(event.test->rows().size()));
  emit(TestSummaryLoaded{event.index, event.test, std::to_string(answered), std::to_string(questions - answered)});
}

Future<void> OmrTestBloc::_submitTest(SubmitTest event, Emitter<State>& emit) {
  // One submission per attempt: the time running out while the confirmation is open, or a
  // second tap, finds the attempt already being submitted.
  if (!isAttemptRunning(state()) || !event.context) co_return;
  // Emitted before the first wait, this closes the attempt: from here isAttemptRunning is false,
  // so marks, countdown stores and a second submission are turned away.
  emit(SubmittingTest{});
  engine::BuildContext& context = *event.context;
  // Taken before the waits, so that a failure can be reported at the end; it may be empty, which
  // is checked before use.
  auto showFailure = UIHelper::messageSinkFor(context);
  engine::RouteRef loader = UIHelper::showLoaderDialog(context);

  // The file says "completed" "1"; the stored sheet does so only once the back-end has taken
  // the attempt, so that a failed submission leaves it to be resumed.
  models::TestOmrModel finished = event.test->copyWith(event.test->timeRemaining);
  finished.completeTest();
  bool uploaded = false;
  std::exception_ptr failure;
  try {
    // One stamp serves both the upload call and the last folder of the prefix, so the two agree.
    const std::string stamp = answerFileStamp();
    const std::string prefix = FlavorConfig::instance().alias + "/" + finished.testSeriesId + "/" + finished.id + "/" + stamp + "/";
    auto uploading = uploadJsonAnswerFile(context, finished.toJson(), stamp, prefix);
    const std::string address = co_await std::move(uploading);
    // Set once the address is there; it tells a failed upload from a later failure, which still
    // has to be shown.
    uploaded = true;
    // The key was kept by _startTest under the same id. The marks are counted here on the device
    // and sent with the file's address.
    auto readKey = omrTestStore().getSolution;
    const auto key = co_await readKey(finished.id);
    Json body{{"id", finished.id},
              {"time_remaining", finished.timeRemaining},
              {"answer", address},
              {"marks", std::to_string(models::correctAnswers(finished, key))}};
    co_await network_.endOmrTest(std::move(body));
    co_await storeOmrSheet(finished);
  } catch (...) {
    // Held rather than handled here, so that the loader closes on success and failure alike.
    failure = std::current_exception();
  }
  UIHelper::closeRoute(*loader);
  if (failure) {
    const std::string text = errorText(failure);
    // A failed upload has already said so.
    if (uploaded && showFailure) showFailure(text);
    // The flag tells listeners that a submission failed, not a start. Leaving SubmittingTest for
    // this state does not make the attempt running again.
    emit(OmrTestFailed{text, true});
    co_return;
  }
  // The other holders of the shared record see the completion now. No further state is emitted, so
  // the bloc stays in SubmittingTest and takes no more marks.
  event.test->completeTest();
  showOmrSubmittedDialog(context, std::move(finished));
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::OmrTestEvent, app::OmrTestState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::OmrTestBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::OmrTestBloc);
