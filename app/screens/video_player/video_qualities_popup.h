#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/video_player/player_targets.h"
#include "app/models/video/video_timestamp_model.h"

namespace app {

// One row of the quality sheet: the label, 15 points of space above and below.
class QualityButton final : public engine::StatelessView {
 public:
  QualityButton(std::function<void()> onTap, std::string label) : onTap(std::move(onTap)), label(std::move(label)) {}
  std::function<void()> onTap;
  std::string label;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

struct VideoQualitiesPopupFields {
  std::optional<std::vector<models::RecordedVideoQualityModel>> qualityLinks{};
  std::optional<std::vector<models::CourseRecordedDownloadLink>> downloadLinks{};
  std::optional<std::vector<models::CourseRecordedLiveStreamLink>> liveLinks{};
  std::optional<models::VideoPlayerModel> playerModel{};
  std::optional<models::LiveVideoPlayerModel> livePlayerModel{};
  std::optional<std::vector<models::CourseRecordedEncryptedLink>> alternativeLinks{};
  bool isFolderWise = false;
  bool playInPortrait = false;
  bool openInNativePlayer = false;
  std::optional<models::CourseRecordData> contentItem{};
  std::optional<models::AllCourseData> course{};
  bool fromNotificationHistory = false;
};

// "Select Quality": the qualities of one item in one of four modes, chosen from the fields in
// this order: live streams, media-id qualities, alternative links, download links. Closed with the
// chosen path in the alternative-links mode, with nothing otherwise.
class VideoQualitiesPopup final : public engine::StatelessView, public VideoQualitiesPopupFields {
 public:
  explicit VideoQualitiesPopup(VideoQualitiesPopupFields fields) : VideoQualitiesPopupFields(std::move(fields)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;
};

}  // namespace app
