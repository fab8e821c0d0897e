#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/api/network_helper.h"
#include "app/models/live/workshop.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct FetchWorkShopSessionEvent {
  std::string workshopId;
  bool operator==(const FetchWorkShopSessionEvent&) const = default;
};
using WorkShopSessionEvent = std::variant<FetchWorkShopSessionEvent>;

// Every state past the first names the workshop it belongs to: the bloc is app-wide, and a
// sessions tab shows only its own workshop's sessions, never the last one opened.
struct WorkShopSessionInitialState {
  bool operator==(const WorkShopSessionInitialState&) const = default;
};
struct WorkShopSessionLoadingState {
  std::string workshopId;
  bool operator==(const WorkShopSessionLoadingState&) const = default;
};
struct WorkShopSessionLoadedState {
  std::string workshopId;
  std::vector<models::WorkShopSession> sessions;
  bool operator==(const WorkShopSessionLoadedState&) const = default;
};
struct WorkShopSessionNoDataState {
  std::string workshopId;
  bool operator==(const WorkShopSessionNoDataState&) const = default;
};
struct WorkShopSessionErrorState {
  std::string workshopId;
  std::string message;
  bool operator==(const WorkShopSessionErrorState&) const = default;
};
using WorkShopSessionState = std::variant<WorkShopSessionInitialState, WorkShopSessionLoadingState, WorkShopSessionLoadedState,
                                          WorkShopSessionNoDataState, WorkShopSessionErrorState>;

// The workshop a state belongs to; none for the initial state.
const std::string* workshopOf(const WorkShopSessionState& state);

// The app-wide sessions of the workshop last opened.
class WorkShopSessionBloc : public engine::Bloc<WorkShopSessionEvent, WorkShopSessionState> {
 public:
  explicit WorkShopSessionBloc(NetworkHelper network);

 private:
  engine::Future<void> _getWorkShopSession(FetchWorkShopSessionEvent event, engine::Emitter<WorkShopSessionState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::WorkShopSessionEvent, app::WorkShopSessionState);
ENGINE_BLOC_PROVIDER_EXTERN(app::WorkShopSessionBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::WorkShopSessionBloc);
