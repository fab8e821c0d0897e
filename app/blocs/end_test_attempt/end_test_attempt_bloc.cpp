/*
 * Ends a test attempt in one of two ways, both reported through the same states. A normal ending
 * sends the event's body to the back-end and accepts the reply only if it carries an attempt id. A
 * practice ending builds the same kind of record from the event alone, with no request. Either way
 * a loading state comes first and an exception becomes the error state.
 */
#include "app/blocs/end_test_attempt/end_test_attempt_bloc.h"

#include <chrono>

#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/models/json.h"
#include "platform/text/number_text.h"

namespace app {

using engine::Emitter;
using engine::Future;

models::TestAttempt localTestAttempt(const LoadTestMakerEndTestAttempt& event) {
  const auto& paper = event.answerPaper;
  // Read once, so that the two time stamps below are equal.
  const auto now = std::chrono::system_clock::now();
  models::TestAttempt attempt;
  attempt.id = paper.id;
  attempt.testId = paper.testSeriesId;
  // The flags are texts: an unfinished paper gives "false" here, while `isAttempted` is "true" in
  // either case.
  attempt.isCompleted = paper.completed ? "true" : "false";
  attempt.isAttempted = "true";
  // The whole paper, in its JSON form, becomes a single text field of the record.
  attempt.answer = models::encodeJson(paper.toJson());
  attempt.timeRemaining = event.timeRemaining;
  attempt.marks = platform::doubleToString(event.marks);
  attempt.startedOn = now;
  attempt.updatedOn = now;
  return attempt;
}

EndTestAttemptBloc::EndTestAttemptBloc(NetworkHelper networkHelper)
    : Bloc(EndTestAttemptInitial{}), networkHelper_(std::move(networkHelper)) {
  on<LoadEndTestAttempt>([this](LoadEndTestAttempt event, Emitter<EndTestAttemptState>& emit) -> Future<void> {
    emit(EndTestAttemptLoading{});
    try {
      auto ending = networkHelper_.getEndTestAttemptResponse(event.body.json());
      auto attempt = co_await std::move(ending);
      // A reply without an attempt id recorded nothing: the student must be able to try again.
      if (attempt.id.empty()) {
        dLog("end_test_attemptv4 recorded no attempt");
        emit(EndTestAttemptError{});
      } else {
        emit(EndTestAttemptLoaded{std::move(attempt)});
      }
    } catch (...) {
      // The error state has no message field, so the cause goes to the log alone.
      dLog("Ending the attempt failed: " + errorText(std::current_exception()));
      emit(EndTestAttemptError{});
    }
  });

  on<LoadTestMakerEndTestAttempt>([](LoadTestMakerEndTestAttempt event, Emitter<EndTestAttemptState>& emit) -> Future<void> {
    emit(EndTestAttemptLoading{});
    try {
      emit(EndTestAttemptLoaded{localTestAttempt(event)});
    } catch (...) {
      emit(EndTestAttemptError{});
    }
    // The body awaits nothing, so this co_return is what makes the lambda a coroutine; without it
    // no future would be returned.
    co_return;
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::EndTestAttemptEvent, app::EndTestAttemptState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::EndTestAttemptBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::EndTestAttemptBloc);
