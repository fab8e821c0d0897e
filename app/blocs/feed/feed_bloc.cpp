/*
 * Loads the posts of the feed that the event's course id selects and adds whether they may be
 * shared. The handler sends a loading state, awaits the posts, then awaits the stored
 * configuration, and only then sends the result.
 */
#include "app/blocs/feed/feed_bloc.h"

#include "app/api/network_helper_social.h"
#include "app/helpers/error_text.h"
#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;

FeedBloc::FeedBloc(NetworkHelper network) : Bloc(FeedInitial{}), network_(std::move(network)) {
  on<LoadFeed>([this](LoadFeed event, Emitter<FeedState>& emit) { return _loadFeed(std::move(event), emit); });
}

Future<void> FeedBloc::_loadFeed(LoadFeed event, Emitter<FeedState>& emit) {
  emit(FeedLoading{});
  try {
    models::Json query = {{"courseid", event.courseId}, {"start", event.start}};
    auto list = co_await getFeed(network_, std::move(query));
    storage::LocalRepo repo;
    // Read on each load, so a changed flag takes effect with the next one. It is inside the try,
    // so a failure here also ends in FeedError.
    auto configuration = co_await repo.getConfiguration();
    // Without a stored configuration sharing is off; so it is for any text other than "1", such as
    // "true".
    const bool sharing = configuration && configuration->basicRemoteConfig.ENABLE_FEEDS_SHARING == "1";
    if (list.empty()) emit(FeedNoData{});
    else emit(FeedLoaded{std::move(list), sharing});
  } catch (...) {
    emit(FeedError{errorText(std::current_exception())});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::FeedEvent, app::FeedState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::FeedBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::FeedBloc);
