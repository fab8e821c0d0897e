/*
 * Lets views request the list of workshops and follow the outcome. The event has no parameters,
 * and each fetch goes through loading to a list, no data or an error. The earlier list is gone
 * from the state while a new one loads, so a view that must keep showing it needs its own copy.
 */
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

struct FetchWorkShopEvent {
  bool operator==(const FetchWorkShopEvent&) const = default;
};
using WorkshopEvent = std::variant<FetchWorkShopEvent>;

struct WorkshopInitialState {
  bool operator==(const WorkshopInitialState&) const = default;
};
struct WorkshopLoadingState {
  bool operator==(const WorkshopLoadingState&) const = default;
};
// The bloc does not emit this with an empty list.
struct WorkshopsLoadedState {
  std::vector<models::WorkShop> workshops;
  bool operator==(const WorkshopsLoadedState&) const = default;
};
// The request succeeded but brought no list or an empty one.
struct WorkshopNoDataState {
  bool operator==(const WorkshopNoDataState&) const = default;
};
// The message comes from errorText, applied to the caught exception.
struct WorkShopErrorState {
  std::string message;
  bool operator==(const WorkShopErrorState&) const = default;
};
using WorkshopState = std::variant<WorkshopInitialState, WorkshopLoadingState, WorkshopsLoadedState, WorkshopNoDataState, WorkShopErrorState>;

// The app-wide list of workshops; every fetch passes through Loading.
class WorkshopBloc : public engine::Bloc<WorkshopEvent, WorkshopState> {
 public:
  explicit WorkshopBloc(NetworkHelper network);

 private:
  engine::Future<void> _getWorkShop(engine::Emitter<WorkshopState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::WorkshopEvent, app::WorkshopState);
ENGINE_BLOC_PROVIDER_EXTERN(app::WorkshopBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::WorkshopBloc);
