#pragma once

#include "app/api/network_helper.h"
#include "app/blocs/pedometer/pedometer_event.h"
#include "app/blocs/pedometer/pedometer_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The walk feature: posting a recorded walk, listing past walks and the start/end button's
// state. App-wide, with a NetworkHelper of its own.
class PedometerBloc : public engine::Bloc<PedometerEvent, PedometerState> {
 public:
  PedometerBloc();

 private:
  engine::Future<void> _getUserWalkingData(engine::Emitter<PedometerState>& emit);
  engine::Future<void> _postPedometerWalkData(PostPedometerWalkData event, engine::Emitter<PedometerState>& emit);

  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::PedometerEvent, app::PedometerState);
ENGINE_BLOC_PROVIDER_EXTERN(app::PedometerBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::PedometerBloc);
