#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/counselling/counselling_event.h"
#include "app/blocs/counselling/counselling_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The app-wide bloc of the counselling offers; nothing is cached, every load asks again.
class CounsellingBloc : public engine::Bloc<CounsellingEvent, CounsellingState> {
 public:
  explicit CounsellingBloc(NetworkHelper network);

 private:
  engine::Future<void> _loadCounselling(LoadCounselling event, engine::Emitter<CounsellingState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::CounsellingEvent, app::CounsellingState);
ENGINE_BLOC_PROVIDER_EXTERN(app::CounsellingBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::CounsellingBloc);
