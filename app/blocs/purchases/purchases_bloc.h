#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/purchases/purchases_event.h"
#include "app/blocs/purchases/purchases_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide holder of the student's purchase history; every load starts with Loading.
class PurchasesBloc : public engine::Bloc<PurchasesEvent, PurchasesState> {
 public:
  explicit PurchasesBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadPurchases(LoadPurchases event, engine::Emitter<PurchasesState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::PurchasesEvent, app::PurchasesState);
ENGINE_BLOC_PROVIDER_EXTERN(app::PurchasesBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::PurchasesBloc);
