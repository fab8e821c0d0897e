/*
 * Loads the short clips on LoadShorts and ends each load with the list, a no-data state or an
 * error.
 */
#include "app/blocs/video_shorts/video_shorts_bloc.h"

#include "app/api/media_content_endpoints.h"

namespace app {

using engine::Emitter;
using engine::Future;

VideoShortsBloc::VideoShortsBloc() : Bloc(VideoShortsInitial{}) {
  on<LoadShorts>([this](LoadShorts, Emitter<VideoShortsState>& emit) { return _loadShorts(emit); });
}

Future<void> VideoShortsBloc::_loadShorts(Emitter<VideoShortsState>& emit) {
  emit(VideoShortsLoading{});
  try {
    NetworkHelper network;
    auto list = co_await media_content::getVideoShorts(network);
    // A missing list and an empty one both count as no data, so VideoShortsLoaded leaves here with
    // at least one clip.
    if (!list || list->empty()) emit(VideoShortsNoData{});
    else emit(VideoShortsLoaded{std::move(*list)});
  } catch (...) {
    emit(VideoShortsError{});
  }
}

}  // namespace app

ENGINE_BLOC_INSTANTIATE(app::VideoShortsEvent, app::VideoShortsState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::VideoShortsBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::VideoShortsBloc);
