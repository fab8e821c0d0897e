/*
 * Loads the sessions of one workshop and puts that workshop's id into each state it emits. Views
 * can then use workshopOf to tell their own workshop's state from another's.
 */
#include "app/blocs/workshop_session/workshop_session_bloc.h"

#include "app/helpers/error_text.h"
#include "app/models/json.h"

namespace app {

using engine::Emitter;
using engine::Future;

// Checks at compile time whether the held state has a workshopId field, so a new state with that
// field needs no change here. The pointer refers into the given state and is valid only while that
// state lives unchanged.
const std::string* workshopOf(const WorkShopSessionState& state) {
  return std::visit(
      [](const auto& s) -> const std::string* {
        if constexpr (requires { s.workshopId; }) return &s.workshopId;
        else return nullptr;
      },
      state);
}

WorkShopSessionBloc::WorkShopSessionBloc(NetworkHelper network) : Bloc(WorkShopSessionInitialState{}), network_(std::move(network)) {
  on<FetchWorkShopSessionEvent>([this](FetchWorkShopSessionEvent event, Emitter<WorkShopSessionState>& emit) {
    return _getWorkShopSession(std::move(event), emit);
  });
}

Future<void> WorkShopSessionBloc::_getWorkShopSession(FetchWorkShopSessionEvent event, Emitter<WorkShopSessionState>& emit) {
  emit(WorkShopSessionLoadingState{event.workshopId});
  try {
    models::Json query = {{"workshopId", event.workshopId}};  // named: g++ 12 cannot keep a braced list across co_await
    auto sessions = co_await network_.getWorkShopSessionList(std::move(query));
    // The id is copied, not moved, because the catch block may still need it for the error state.
    if (sessions.empty()) emit(WorkShopSessionNoDataState{event.workshopId});
    else emit(WorkShopSessionLoadedState{event.workshopId, std::move(sessions)});
  } catch (...) {
    emit(WorkShopSessionErrorState{event.workshopId, errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::WorkShopSessionEvent, app::WorkShopSessionState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::WorkShopSessionBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::WorkShopSessionBloc);
