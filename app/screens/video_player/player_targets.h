#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/content/course_record_data.h"
#include "app/models/video/video_player_model.h"
#include "engine/views/stateless_view.h"

namespace app {

// Quality text to link, in first-seen order; a later link of the same quality replaces the
// earlier one's.
using QualityMap = std::vector<std::pair<std::string, std::string>>;
void putQuality(QualityMap& map, const std::string& quality, const std::string& link);

// What each player is opened with.
struct RecordedVideoPlayerArgs {
  models::VideoPlayerModel model;
  bool isFolderWise = false;
  bool playInPortrait = false;
  models::CourseRecordData item;
  std::optional<QualityMap> qualities;
  models::AllCourseData course;
  bool isDownloaded = false;
  // Audio items open with the completion toggle hidden.
  bool hideCompletion = false;
};
struct KSPLayerArgs {
  // Absent for a downloaded file.
  std::optional<models::VideoPlayerModel> model{};
  bool isDownloaded = false;
  bool isFolderWise = false;
  std::optional<models::CourseRecordData> item{};
  std::optional<models::AllCourseData> course{};
  // A local file or playlist to play instead of the model's link.
  std::optional<std::string> m3u8Path{};
};
struct QuorvelRecordedPlayerArgs {
  models::CourseRecordData item;
  bool isFolderWise = false;
  models::AllCourseData course;
};
struct WebViewPlayerArgs {
  models::VideoPlayerModel model;
  bool isFolderWise = false;
  models::CourseRecordData item;
  models::AllCourseData course;
};
struct PlayerOneYoutubeArgs {
  std::string url;
  std::string title;
};
struct LivePlayerArgs {
  models::LiveVideoPlayerModel model;
};

engine::ViewRef RecordedVideoPlayer(RecordedVideoPlayerArgs args);
engine::ViewRef KSPLayer(KSPLayerArgs args);
engine::ViewRef QuorvelRecordedPlayer(QuorvelRecordedPlayerArgs args);
engine::ViewRef WebViewPlayer(WebViewPlayerArgs args);
engine::ViewRef PlayerOneYoutube(PlayerOneYoutubeArgs args);
engine::ViewRef NewLivePlayer(LivePlayerArgs args);
engine::ViewRef LiveRewindVideoPlayerScreen(LivePlayerArgs args);
engine::ViewRef LiveVideoPlayerScreen(LivePlayerArgs args);
engine::ViewRef LiveYoutubePlayer(LivePlayerArgs args);
engine::ViewRef QuorvelLivePlayer(LivePlayerArgs args);

}  // namespace app
