/*
 * Moves the walk feature between its states: two handlers only switch the button, and two call the
 * back-end. No steps or time are counted here; a finished walk arrives with its totals in the
 * event. Button and list share one state, so loading the walks replaces a recording state.
 */
#include "app/blocs/pedometer/pedometer_bloc.h"

#include "app/helpers/error_text.h"
#include "app/models/json.h"

namespace app {

using engine::Future;
using Emit = engine::Emitter<PedometerState>;

PedometerBloc::PedometerBloc() : Bloc(PedometerInitial{}) {
  on<LoadPedometerData>([this](LoadPedometerData, Emit& emit) { return _getUserWalkingData(emit); });
  on<PostPedometerWalkData>(
      [this](PostPedometerWalkData event, Emit& emit) { return _postPedometerWalkData(std::move(event), emit); });
  on<SetPedometerIdle>([](SetPedometerIdle, Emit& emit) -> Future<void> {
    emit(PedometerNotRecording{});
    co_return;
  });
  on<StartPedometerRecording>([](StartPedometerRecording, Emit& emit) -> Future<void> {
    emit(PedometerRecording{});
    co_return;
  });
}

// An empty list gets a state of its own, so PedometerDataLoaded holds at least one walk.
Future<void> PedometerBloc::_getUserWalkingData(Emit& emit) {
  emit(PedometerDataLoading{});
  try {
    auto walks = co_await network_.getWalkingRecord();
    if (walks.empty())
      emit(PedometerNoData{});
    else
      emit(PedometerDataLoaded{std::move(walks)});
  } catch (...) {
    emit(PedometerDataError{errorText(std::current_exception())});
  }
}

// A status of 200 puts the button back to "Start"; another status emits nothing, and the current
// state stays.
Future<void> PedometerBloc::_postPedometerWalkData(PostPedometerWalkData event, Emit& emit) {
  try {
    models::Json body = models::Json::object();
    // Both values go out as JSON strings, "1200" and not 1200.
    body["no_of_steps"] = event.noOfSteps;
    body["walking_time"] = event.walkingTime;
    const auto reply = co_await network_.postWalkingData(std::move(body));
    if (reply.status == 200) emit(PedometerNotRecording{});
  } catch (...) {
    emit(PedometerDataError{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::PedometerEvent, app::PedometerState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::PedometerBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::PedometerBloc);
