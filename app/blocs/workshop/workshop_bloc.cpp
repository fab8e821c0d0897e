/*
 * Loads the workshop list on request and ends with the workshops, a no-data state or an error
 * text.
 */
#include "app/blocs/workshop/workshop_bloc.h"

#include "app/helpers/error_text.h"

namespace app {

using engine::Emitter;
using engine::Future;

WorkshopBloc::WorkshopBloc(NetworkHelper network) : Bloc(WorkshopInitialState{}), network_(std::move(network)) {
  on<FetchWorkShopEvent>([this](FetchWorkShopEvent, Emitter<WorkshopState>& emit) { return _getWorkShop(emit); });
}

Future<void> WorkshopBloc::_getWorkShop(Emitter<WorkshopState>& emit) {
  emit(WorkshopLoadingState{});
  try {
    auto reply = co_await network_.getWorkShopList();
    // The reply's data can be absent as well as empty; both give WorkshopNoDataState, so a loaded
    // state leaves here with at least one workshop.
    if (!reply.data || reply.data->empty()) emit(WorkshopNoDataState{});
    else emit(WorkshopsLoadedState{std::move(*reply.data)});
  } catch (...) {
    emit(WorkShopErrorState{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::WorkshopEvent, app::WorkshopState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::WorkshopBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::WorkshopBloc);
