/*
 * Turns hand-raise events into states. A request or an activation awaits FirebaseHelper and emits
 * only after its calls succeed, while ending, rejecting and blocking each emit their state at once
 * with no call. No handler checks the current state, so the sender of the events decides their
 * order.
 */
#include "app/blocs/hand_raise/hand_raise_bloc.h"

#include <stdexcept>

#include "app/firebase/firebase_helper.h"

namespace app {

using engine::Emitter;
using engine::Future;

HandRaiseBloc::HandRaiseBloc() : Bloc(HandRaiseInitial{}) {
  on<RequestHandRaise>([this](RequestHandRaise event, Emitter<HandRaiseState>& emit) { return _requestHandRaise(std::move(event), emit); });
  on<ActivateHandRaise>([this](ActivateHandRaise event, Emitter<HandRaiseState>& emit) { return _activateHandRaise(std::move(event), emit); });
  on<EndHandRaise>([](EndHandRaise, Emitter<HandRaiseState>& emit) -> Future<void> {
    emit(HandRaiseEnded{});
    co_return;
  });
  on<RejectHandRaise>([](RejectHandRaise, Emitter<HandRaiseState>& emit) -> Future<void> {
    emit(HandRaiseRejected{});
    co_return;
  });
  on<BlockHandRaise>([](BlockHandRaise, Emitter<HandRaiseState>& emit) -> Future<void> {
    emit(HandRaiseBlocked{});
    co_return;
  });
}

// Linux asks no runtime permission for the microphone: the request goes straight out.
Future<void> HandRaiseBloc::_requestHandRaise(RequestHandRaise event, Emitter<HandRaiseState>& emit) {
  FirebaseHelper databaseManager;
  const auto requestKey = co_await databaseManager.raiseHand(event.liveKey);
  // An empty result means there is no key to put in the state, so the handler throws before its
  // only emit and the previous state stays.
  if (!requestKey) throw std::runtime_error("no hand-raise request could be made");
  emit(HandRaiseRequested{*requestKey});
}

// Fails, leaving the state as it was, until the teachers have opened the call.
Future<void> HandRaiseBloc::_activateHandRaise(ActivateHandRaise event, Emitter<HandRaiseState>& emit) {
  FirebaseHelper databaseManager;
  std::string roomId = co_await databaseManager.getHandraiseRoomId(event.liveKey);
  std::string token = co_await databaseManager.getHandraiseVoiceCallToken(event.liveKey);
  // The one emit comes after both awaits, so a listener never sees a room without its token. The
  // request key is taken from the event, not from the current state.
  emit(HandRaiseActive{event.requestKey, std::move(roomId), std::move(token)});
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::HandRaiseEvent, app::HandRaiseState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::HandRaiseBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::HandRaiseBloc);
