/*
 * Fetches the counselling offers for a paging offset and reports the outcome as states. Each load
 * emits loading first, then exactly one of loaded, no data or error.
 */
#include "app/blocs/counselling/counselling_bloc.h"

#include "app/helpers/error_text.h"
#include "app/models/json.h"

namespace app {

using engine::Emitter;
using engine::Future;

CounsellingBloc::CounsellingBloc(NetworkHelper network) : Bloc(CounsellingInitial{}), network_(std::move(network)) {
  on<LoadCounselling>([this](LoadCounselling event, Emitter<CounsellingState>& emit) { return _loadCounselling(std::move(event), emit); });
}

Future<void> CounsellingBloc::_loadCounselling(LoadCounselling event, Emitter<CounsellingState>& emit) {
  emit(CounsellingLoading{});
  try {
    models::Json query = {{"start", event.start}};  // named: g++ 12 cannot keep a braced list across co_await
    auto reply = co_await network_.getCounsellingList(std::move(query));
    // The empty test comes before the move, and a loaded state therefore holds at least one offer.
    if (reply.data.empty()) emit(CounsellingNoData{});
    else emit(CounsellingLoaded{std::move(reply.data)});
  } catch (...) {
    // Also reached when building the query or emitting above throws, not only on a failed request.
    emit(CounsellingError{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::CounsellingEvent, app::CounsellingState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::CounsellingBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::CounsellingBloc);
