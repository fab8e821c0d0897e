/*
 * Gives both load events the same handler, which emits loading and then error without using the
 * network.
 */
#include "app/blocs/live_test_titles/live_test_titles_bloc.h"

namespace app {

using engine::Emitter;
using engine::Future;

LiveTestTitlesBloc::LiveTestTitlesBloc(NetworkHelper network)
    : Bloc(LiveTestTitlesInitial{}), network_(std::move(network)) {
  // The auto parameter lets one lambda serve both event types. It awaits nothing, so it returns a
  // ready future instead of being a coroutine.
  auto nothingToLoad = [](auto, Emitter<LiveTestTitlesState>& emit) -> Future<void> {
    emit(LiveTestTitlesLoading{});
    emit(LiveTestTitlesError{});
    return Future<void>::ready();
  };
  on<LoadLiveTestTitles>(nothingToLoad);
  on<LoadSubjectiveLiveTestTitle>(nothingToLoad);
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::LiveTestTitlesEvent, app::LiveTestTitlesState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::LiveTestTitlesBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::LiveTestTitlesBloc);
