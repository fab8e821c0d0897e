/*
 * Turns each SyncBroadcastMessages event into one run of the helper's copy, reported as a syncing
 * state followed by complete or error. In review mode the helper is not called at all.
 */
#include "app/blocs/broadcast/broadcast_bloc.h"

#include "app/config/default_config.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"

namespace app {

BroadcastBloc::BroadcastBloc(BroadcastHelper helper) : Bloc(BroadcastInitial{}), helper_(helper) {
  on<SyncBroadcastMessages>([this](SyncBroadcastMessages, engine::Emitter<BroadcastState>& emit) {
    return _syncBroadcastMessages(emit);
  });
}

engine::Future<void> BroadcastBloc::_syncBroadcastMessages(engine::Emitter<BroadcastState>& emit) {
  emit(SyncingBroadcastMessages{});
  // Review sessions (testers, guests) never touch the institute's chat data.
  if (DefaultConfig::inReviewMode()) {
    emit(BroadcastSyncComplete{});
    co_return;
  }
  // Carries the outcome out of the try block, so the closing emit stands outside it and an
  // exception thrown there is not taken for a failed sync.
  bool synced = false;
  try {
    co_await helper_.syncNewBroadcastMessages();
    synced = true;
  } catch (...) {
    dLog("Broadcast sync failed: " + errorText(std::current_exception()));
  }
  if (synced)
    emit(BroadcastSyncComplete{});
  else
    emit(BroadcastSyncError{});
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::BroadcastEvent, app::BroadcastState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::BroadcastBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::BroadcastBloc);
