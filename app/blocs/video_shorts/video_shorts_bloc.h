/*
 * Lets views ask for the short clips and follow the load. A LoadShorts event moves the bloc to
 * VideoShortsLoading and then to loaded, no data or error. Another LoadShorts starts the same
 * round again, and the earlier list leaves the state as soon as loading begins.
 */
#pragma once

#include <variant>
#include <vector>

#include "app/api/network_helper.h"
#include "app/models/content/media_content_records.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

struct LoadShorts {
  bool operator==(const LoadShorts&) const = default;
};
using VideoShortsEvent = std::variant<LoadShorts>;

struct VideoShortsInitial {
  bool operator==(const VideoShortsInitial&) const = default;
};
struct VideoShortsLoading {
  bool operator==(const VideoShortsLoading&) const = default;
};
struct VideoShortsLoaded {
  std::vector<models::VideoShortData> list;
  bool operator==(const VideoShortsLoaded&) const = default;
};
// The request succeeded but gave no list or an empty one.
struct VideoShortsNoData {
  bool operator==(const VideoShortsNoData&) const = default;
};
// Carries no text: the handler drops the cause of the failure.
struct VideoShortsError {
  bool operator==(const VideoShortsError&) const = default;
};
using VideoShortsState = std::variant<VideoShortsInitial, VideoShortsLoading, VideoShortsLoaded, VideoShortsNoData, VideoShortsError>;

// The app-wide bloc of the short clips; each load makes its own NetworkHelper.
class VideoShortsBloc : public engine::Bloc<VideoShortsEvent, VideoShortsState> {
 public:
  VideoShortsBloc();

 private:
  // Its NetworkHelper is a local of the coroutine, so it lives until the awaited request ends.
  engine::Future<void> _loadShorts(engine::Emitter<VideoShortsState>& emit);
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::VideoShortsEvent, app::VideoShortsState);
ENGINE_BLOC_PROVIDER_EXTERN(app::VideoShortsBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::VideoShortsBloc);
