/*
 * Loads the featured videos for one kind of event. The handler reports loading, awaits the network
 * with the event's `start` as the query, and ends in a loaded, no-videos or error state.
 */
#include "app/blocs/featured_classes/featured_classes_bloc.h"

#include "app/helpers/error_text.h"
#include "app/models/json.h"

namespace app {

using engine::Emitter;
using engine::Future;

FeaturedClassesBloc::FeaturedClassesBloc(NetworkHelper network)
    : Bloc(FeaturedClassesInitial{}), network_(std::move(network)) {
  on<LoadFeaturedClasses>([this](LoadFeaturedClasses event, Emitter<FeaturedClassesState>& emit) -> Future<void> {
    emit(FeaturedClassesLoading{});
    try {
      models::Json query{{"start", event.start}};
      auto videos = co_await network_.getFeaturedClasses(std::move(query));
      // An empty reply is a state of its own, so a loaded state from here has at least one video.
      if (videos.empty())
        emit(FeaturedClassesNoVideos{});
      else
        emit(FeaturedClassesLoaded{std::move(videos)});
    } catch (...) {
      // An exception from building the query or from the awaited call ends here as text for the
      // state.
      emit(FeaturedClassesError{errorText(std::current_exception())});
    }
  });
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::FeaturedClassesEvent, app::FeaturedClassesState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::FeaturedClassesBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::FeaturedClassesBloc);
