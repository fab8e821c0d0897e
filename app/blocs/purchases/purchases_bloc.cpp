/*
 * Loads the student's purchases: reads the stored user id, asks the network for the list, and
 * emits loading followed by no data, loaded or error.
 */
#include "app/blocs/purchases/purchases_bloc.h"

#include "app/helpers/error_text.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;

PurchasesBloc::PurchasesBloc(NetworkHelper network) : Bloc(PurchasesInitial{}), network_(std::move(network)) {
  on<LoadPurchases>([this](LoadPurchases event, Emitter<PurchasesState>& emit) { return _loadPurchases(event, emit); });
}

Future<void> PurchasesBloc::_loadPurchases(LoadPurchases, Emitter<PurchasesState>& emit) {
  emit(PurchasesLoading{});
  try {
    // Read inside the try, so a failing storage read also ends in PurchasesError.
    const std::string userId = co_await storage::LocalRepo().getUserId();
    models::Json queries{{"userid", userId}};
    auto purchases = co_await network_.getPurchases(std::move(queries));
    // A missing answer and an empty list both count as no data; the first test guards the
    // dereference.
    if (!purchases || purchases->empty())
      emit(PurchasesNoData{});
    else
      emit(PurchasesLoaded{std::move(*purchases)});
  } catch (...) {
    emit(PurchasesError{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::PurchasesEvent, app::PurchasesState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::PurchasesBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::PurchasesBloc);
