#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/stocks/stocks_event.h"
#include "app/blocs/stocks/stocks_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The stock search's state: the recently viewed list kept on the device. No screen sends it
// events in this edition; search and removal have no back-end yet and end in their errors.
class StocksBloc : public engine::Bloc<StocksEvent, StocksState> {
 public:
  explicit StocksBloc(NetworkHelper network);

 private:
  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::StocksEvent, app::StocksState);
ENGINE_BLOC_PROVIDER_EXTERN(app::StocksBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::StocksBloc);
