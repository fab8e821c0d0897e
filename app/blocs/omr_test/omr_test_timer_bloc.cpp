#include "app/blocs/omr_test/omr_test_timer_bloc.h"

#include <stdexcept>

#include "app/blocs/omr_test/omr_sheet_store.h"
#include "app/blocs/omr_test/omr_test_bloc.h"
#include "engine/views/build_context.h"

namespace app {

using engine::Emitter;
using engine::Future;
using State = OmrTestTimerState;

namespace {

// What the countdown starts from: a resumed attempt's stored seconds, else the whole duration.
std::optional<std::int64_t> startingSeconds(const models::TestOmrModel& test, bool resume) {
  if (resume && !test.timeRemaining.empty()) return models::omrWholeNumber(test.timeRemaining);
  auto minutes = models::omrWholeNumber(test.time);
  if (!minutes) return std::nullopt;
  return *minutes * 60;
}

}  // namespace

OmrTestTimerBloc::OmrTestTimerBloc() : Bloc(OmrTestTimerInitial{}) {
  on<UpdateTestTime>([this](UpdateTestTime event, Emitter<State>& emit) { return _updateTestTime(std::move(event), emit); });
  on<StartTimer>([this](StartTimer event, Emitter<State>& emit) { return _startTimer(std::move(event), emit); });
  on<StopTimer>([this](StopTimer, Emitter<State>& emit) -> Future<void> {
    _stopTimer(emit);
    co_return;
  });
}

OmrTestTimerBloc::~OmrTestTimerBloc() {
  if (timer_) timer_->cancel();
}

void OmrTestTimerBloc::cancelTimer() {
  // Kept until the next countdown: the time-over is handled inside the timer's own tick.
  if (timer_) timer_->cancel();
  if (timer_) retired_ = std::move(timer_);
  ++run_;  // ticks already on their way belong to the countdown that stopped
}

Future<void> OmrTestTimerBloc::_startTimer(StartTimer event, Emitter<State>&) {
  cancelTimer();
  test_ = std::move(event.test);
  startingSeconds_ = test_ ? startingSeconds(*test_, event.resume) : std::nullopt;
  engine_ = event.context ? event.context->maybeRead<OmrTestBloc>() : nullptr;
  const std::uint64_t run = run_;
  const bool resume = event.resume;
  engine::BuildContext* context = event.context;
  timer_ = std::make_unique<MireloTimer>([this, run, resume, context](engine::Timer& timer) {
    add(UpdateTestTime{.resume = resume, .elapsed = timer.tick(), .context = context, .run = run});
  });
  co_return;
}

Future<void> OmrTestTimerBloc::_updateTestTime(UpdateTestTime event, Emitter<State>& emit) {
  if (event.run != run_ || !test_) co_return;
  if (!startingSeconds_) throw std::invalid_argument("The test's time is not a whole number: " + test_->time);
  const std::int64_t left = *startingSeconds_ - event.elapsed;
  if (left < 1) {
    test_.reset();
    cancelTimer();
    emit(TimeOver{});
    co_return;
  }
  // The attempt's own record keeps the time too, so that an answer stored between two ticks
  // does not store the time as unknown (which would resume with the whole duration).
  test_->timeRemaining = std::to_string(left);
  if (engine_) {
    const auto& attempt = engine_->state();
    if (const auto* shown = std::get_if<QuestionLoaded>(&attempt)) ++questionTime[shown->index];
    // Only a running attempt is stored: not one the back-end has not started, nor one being
    // submitted (whose completed record must be the entry's last write).
    if (isAttemptRunning(attempt)) {
      bool kept = true;
      try {
        auto stored = storeOmrTime(*test_, std::to_string(left));
        co_await std::move(stored);
      } catch (...) {
        kept = false;
      }
      if (!kept && event.run == run_) {
        // The time (and with it the sheet) can no longer be kept: the attempt stops here.
        engine_->add(SheetNotKept{});
        cancelTimer();
        co_return;
      }
    }
  }
  if (event.run != run_) co_return;  // stopped while storing
  emit(TimeUpdated{left});
}

void OmrTestTimerBloc::_stopTimer(Emitter<State>& emit) {
  test_.reset();
  cancelTimer();
  emit(TimeReset{});
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::OmrTestTimerEvent, app::OmrTestTimerState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::OmrTestTimerBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::OmrTestTimerBloc);
