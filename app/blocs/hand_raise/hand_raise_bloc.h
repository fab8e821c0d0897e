#pragma once

#include "app/blocs/hand_raise/hand_raise_event.h"
#include "app/blocs/hand_raise/hand_raise_state.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// A student's raised hand in a live class, app-wide: the request written for the teachers, then
// the call they open for it, until it ends. The state carries over from one class to the next
// until a new event.
class HandRaiseBloc : public engine::Bloc<HandRaiseEvent, HandRaiseState> {
 public:
  HandRaiseBloc();

 private:
  engine::Future<void> _requestHandRaise(RequestHandRaise event, engine::Emitter<HandRaiseState>& emit);
  engine::Future<void> _activateHandRaise(ActivateHandRaise event, engine::Emitter<HandRaiseState>& emit);
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::HandRaiseEvent, app::HandRaiseState);
ENGINE_BLOC_PROVIDER_EXTERN(app::HandRaiseBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::HandRaiseBloc);
