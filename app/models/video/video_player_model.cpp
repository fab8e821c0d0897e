/*
 * Copies the two player models with another URL and turns them into text for debug lines, where an
 * absent optional reads "null". Each copyWith starts from a whole copy, so the fields it does not
 * name, such as mpdLink or the cookie pair, travel along unchanged.
 */
#include "app/models/video/video_player_model.h"

namespace app::models {

namespace {

std::string shown(const std::optional<std::string>& value) { return value.value_or("null"); }

}  // namespace

VideoPlayerModel VideoPlayerModel::copyWith(std::string newUrl) const {
  VideoPlayerModel copy = *this;
  copy.url = std::move(newUrl);
  return copy;
}

std::string VideoPlayerModel::toString() const {
  // recordingType, alternativeLinks and mpdLink are left out, so two models that differ under ==
  // can print alike.
  return "VideoPlayerModel{id: " + shown(id) + ", courseId: " + shown(courseId) + ", ytFlag: " + shown(ytFlag) +
         ", chatId: " + shown(chatId) + ", videoId: " + shown(videoId) + ", isDrm: " + (isDrm ? "true" : "false") +
         ", url: " + url + ", title: " + title + ", image: " + shown(image) + "}";
}

LiveVideoPlayerModel LiveVideoPlayerModel::copyWith(std::string newUrl) const {
  LiveVideoPlayerModel copy = *this;
  copy.url = std::move(newUrl);
  return copy;
}

std::string LiveVideoPlayerModel::toString() const {
  return "LiveVideoPlayerModel{id: " + shown(id) + ", courseId: " + shown(courseId) + ", ytFlag: " + shown(ytFlag) +
         ", chatId: " + shown(chatId) + ", videoId: " + shown(videoId) + ", url: " + url + ", title: " + shown(title) +
         ", image: " + shown(image) + ", liveRewindEnable: " + shown(liveRewindEnable) +
         ", recordingSchedule: " + recordingSchedule + ", chatStatus: " + shown(chatStatus) + "}";
}

}  // namespace app::models
