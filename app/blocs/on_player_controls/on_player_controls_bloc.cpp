/*
 * Answers a seek event with the matching state by way of the initial one, and keeps no position or
 * count.
 */
#include "app/blocs/on_player_controls/on_player_controls_bloc.h"

namespace app {

using engine::Emitter;
using engine::Future;

OnPlayerControlsBloc::OnPlayerControlsBloc() : Bloc(OnPlayerControlsInitial{}) {
  on<SeekForward>([](SeekForward, Emitter<OnPlayerControlsState>& emit) -> Future<void> {
    // SeekForwardState has no fields, so two of them compare equal; the reset in between makes a
    // second tap a change of state.
    emit(OnPlayerControlsInitial{});
    emit(SeekForwardState{});
    co_return;
  });
  on<SeekBackward>([](SeekBackward, Emitter<OnPlayerControlsState>& emit) -> Future<void> {
    emit(OnPlayerControlsInitial{});
    emit(SeekBackwardState{});
    co_return;
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::OnPlayerControlsEvent, app::OnPlayerControlsState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::OnPlayerControlsBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::OnPlayerControlsBloc);
