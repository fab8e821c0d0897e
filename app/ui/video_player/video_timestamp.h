#pragma once

#include <functional>
#include <string>

#include "app/models/video/video_timestamp_model.h"
#include "engine/views/stateful_view.h"

namespace app {

// "Transcripts": the labelled points of a video, fetched through the app-wide
// VideoTimestampBloc when made; a tap hands the point to `onSeek`. Shows nothing unless the list
// arrived and is not empty.
class VideoTimestamp final : public engine::StatefulView {
 public:
  VideoTimestamp(std::string courseId, std::string videoId, bool isFolderWise,
                 std::function<void(const models::VideoTimestampModel&)> onSeek)
      : courseId(std::move(courseId)), videoId(std::move(videoId)), isFolderWise(isFolderWise), onSeek(std::move(onSeek)) {}
  std::string courseId;
  std::string videoId;
  bool isFolderWise;
  std::function<void(const models::VideoTimestampModel&)> onSeek;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
