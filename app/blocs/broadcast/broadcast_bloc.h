#pragma once

#include "app/blocs/broadcast/broadcast_event.h"
#include "app/blocs/broadcast/broadcast_state.h"
#include "app/firebase/broadcast_helper.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// Runs the broadcast copy for the institute chat: one per chat screen, which adds
// SyncBroadcastMessages when it opens.
class BroadcastBloc : public engine::Bloc<BroadcastEvent, BroadcastState> {
 public:
  explicit BroadcastBloc(BroadcastHelper helper = {});

 private:
  engine::Future<void> _syncBroadcastMessages(engine::Emitter<BroadcastState>& emit);

  BroadcastHelper helper_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::BroadcastEvent, app::BroadcastState);
ENGINE_BLOC_PROVIDER_EXTERN(app::BroadcastBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::BroadcastBloc);
