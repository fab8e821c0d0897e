#include <algorithm>

#include "app/storage/local_repo.h"
#include "app/storage/store_access.h"
#include "app/storage/store_keys.h"

namespace app::storage {

using engine::Future;
using platform::WriteCompletion;

namespace {

std::string videoHistoryKey(const std::string& courseId) { return keys::kVideoHistory + courseId; }

Future<bool> isVideoCompleted(std::string courseId, std::string videoId) {
  auto completed = co_await store::prefs().getTextList(videoHistoryKey(courseId));
  co_return completed && std::find(completed->begin(), completed->end(), videoId) != completed->end();
}

}  // namespace

Future<bool> LocalRepo::getVideoWatchHistoryById(std::string courseId, std::string videoId) {
  return isVideoCompleted(std::move(courseId), std::move(videoId));
}

Future<void> LocalRepo::toggleVideoCompletion(std::string courseId, std::vector<std::string> completedVideoIds) {
  return store::written(store::prefs().set(videoHistoryKey(courseId), std::move(completedVideoIds), WriteCompletion::saved));
}

Future<void> LocalRepo::setVideoWatchTime(std::string videoId, std::int64_t seconds) {
  return store::written(store::prefs().set(std::move(videoId), seconds, WriteCompletion::saved));
}

Future<std::optional<std::int64_t>> LocalRepo::getVideoWatchTime(std::string videoId) {
  return store::prefs().getInt(std::move(videoId));
}

void LocalRepo::setLiveClassHandRaiseKey(std::string liveClassId, std::string entryKey) {
  store::atOnce(store::prefs().set(std::move(liveClassId), std::move(entryKey)));
}

}  // namespace app::storage
