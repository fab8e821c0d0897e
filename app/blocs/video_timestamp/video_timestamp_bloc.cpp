/*
 * Fetches the labelled points of one video if the stored configuration allows it. No loading state
 * is emitted, so the previous state stands until the new result is in. A failure is logged with
 * its text and then emitted as an error without one.
 */
#include "app/blocs/video_timestamp/video_timestamp_bloc.h"

#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;

VideoTimestampBloc::VideoTimestampBloc(NetworkHelper network) : Bloc(VideoTimestampInitialState{}), network_(std::move(network)) {
  on<FetchVideoTimestampEvent>([this](FetchVideoTimestampEvent event, Emitter<VideoTimestampState>& emit) {
    return _getVideoTimestamp(std::move(event), emit);
  });
}

Future<void> VideoTimestampBloc::_getVideoTimestamp(FetchVideoTimestampEvent event, Emitter<VideoTimestampState>& emit) {
  try {
    storage::LocalRepo repo;
    auto configuration = co_await repo.getConfiguration();
    // A missing configuration counts as switched off, and so does any value but exactly "1":
    // "true" gives VideoTimestampDisabled without a request.
    if (!configuration || configuration->courseRemoteConfig.VIDEO_TIMESTAMP != "1") {
      emit(VideoTimestampDisabled{});
      co_return;
    }
    models::Json query{{"item_id", event.itemId}, {"video_id", event.videoId}, {"item_type", event.itemType}};
    auto list = co_await network_.getVideoTimestamp(std::move(query));
    // An empty list is emitted as loaded too.
    emit(VideoTimestampLoaded{std::move(list)});
  } catch (...) {
    dLog("getVideoTimestamp - " + errorText(std::current_exception()));
    emit(VideoTimestampError{});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::VideoTimestampEvent, app::VideoTimestampState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::VideoTimestampBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::VideoTimestampBloc);
