/*
 * Carries a request for a video's labelled points and its outcome between views and the back-end.
 * Each fetch ends in loaded, disabled or error, with no loading step between. None of these states
 * names a video, so after a change of video the last one's state remains until the new fetch ends.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/api/network_helper.h"
#include "engine/bloc/bloc.h"
#include "engine/views/bloc_builder.h"
#include "engine/views/provider.h"

namespace app {

// The three texts are sent unchanged as item_id, video_id and item_type.
struct FetchVideoTimestampEvent {
  std::string itemId;  // the course id
  std::string videoId;
  std::string itemType;  // "10" for a folder course, else "1"
  bool operator==(const FetchVideoTimestampEvent&) const = default;
};
using VideoTimestampEvent = std::variant<FetchVideoTimestampEvent>;

struct VideoTimestampInitialState {
  bool operator==(const VideoTimestampInitialState&) const = default;
};
// The list can be empty; there is no separate no-data state.
struct VideoTimestampLoaded {
  std::vector<models::VideoTimestampModel> list;
  bool operator==(const VideoTimestampLoaded&) const = default;
};
// Reached without asking the back-end for the points.
struct VideoTimestampDisabled {
  bool operator==(const VideoTimestampDisabled&) const = default;
};
// The cause goes to the log only.
struct VideoTimestampError {
  bool operator==(const VideoTimestampError&) const = default;
};
using VideoTimestampState =
    std::variant<VideoTimestampInitialState, VideoTimestampLoaded, VideoTimestampDisabled, VideoTimestampError>;

// The labelled points of a video, fetched only when the configuration's VIDEO_TIMESTAMP is "1".
class VideoTimestampBloc : public engine::Bloc<VideoTimestampEvent, VideoTimestampState> {
 public:
  explicit VideoTimestampBloc(NetworkHelper network);

 private:
  // Takes the event by value because the coroutine reads it after its first suspension.
  engine::Future<void> _getVideoTimestamp(FetchVideoTimestampEvent event, engine::Emitter<VideoTimestampState>& emit);
  NetworkHelper network_;
};

}  // namespace app

ENGINE_BLOC_EXTERN(app::VideoTimestampEvent, app::VideoTimestampState);
ENGINE_BLOC_PROVIDER_EXTERN(app::VideoTimestampBloc);
ENGINE_BLOC_VIEWS_EXTERN(app::VideoTimestampBloc);
