/*
 * Stores small pieces of state per item: watched video ids per course, watch time per video and an
 * entry key per live class. Fetching the played videos refreshes the course's stored list, and the
 * completion check later reads that list without a network call, so its answer is as fresh as the
 * last stored fetch or toggle.
 */
#include <algorithm>

#include "app/api/network_helper.h"
#include "app/helpers/logging.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_access.h"
#include "app/storage/store_keys.h"

namespace app::storage {

using engine::Future;
using platform::WriteCompletion;

namespace {

// The fetch, the toggle and the check build their key here; a different key in one of them would
// split the course's list.
std::string videoHistoryKey(const std::string& courseId) { return keys::kVideoHistory + courseId; }

// A course with no stored list counts as not completed.
Future<bool> isVideoCompleted(std::string courseId, std::string videoId) {
  auto completed = co_await store::prefs().getTextList(videoHistoryKey(courseId));
  co_return completed && std::find(completed->begin(), completed->end(), videoId) != completed->end();
}

// "[a, b]", as the log lines show lists.
std::string listText(const std::vector<std::string>& ids) {
  // Ids "7" and "9" give "[7, 9]"; no ids give "[]".
  std::string text = "[";
  for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? ", " : "") + ids[i];
  return text + "]";
}

}  // namespace

// An exception from the request or from the write ends in the catch below, so the caller gets an
// empty list. The list stored earlier is not used as a fallback.
Future<std::vector<std::string>> LocalRepo::getPlayedVideos(std::string courseId) {
  try {
    models::Json query{{"item_id", courseId}, {"item_type", "10"}};
    auto played = co_await NetworkHelper().getPlayedVideos(std::move(query));
    co_await store::written(store::prefs().set(videoHistoryKey(courseId), played, WriteCompletion::saved));
    dLog("CourseId  : " + courseId + " , Data : " + listText(played));
    co_return played;
  } catch (...) {
    // The watched marks are a nicety: a list without them still shows.
    co_return std::vector<std::string>{};
  }
}

Future<bool> LocalRepo::getVideoWatchHistoryById(std::string courseId, std::string videoId) {
  return isVideoCompleted(std::move(courseId), std::move(videoId));
}

// Expects the complete list for the course: the write replaces the stored one, so passing a single
// new id would drop the rest.
Future<void> LocalRepo::toggleVideoCompletion(std::string courseId, std::vector<std::string> completedVideoIds) {
  return store::written(store::prefs().set(videoHistoryKey(courseId), std::move(completedVideoIds), WriteCompletion::saved));
}

// The bare video id is the key, with no prefix.
Future<void> LocalRepo::setVideoWatchTime(std::string videoId, std::int64_t seconds) {
  return store::written(store::prefs().set(std::move(videoId), seconds, WriteCompletion::saved));
}

Future<std::optional<std::int64_t>> LocalRepo::getVideoWatchTime(std::string videoId) {
  return store::prefs().getInt(std::move(videoId));
}

void LocalRepo::setLiveClassHandRaiseKey(std::string liveClassId, std::string entryKey) {
  store::atOnce(store::prefs().set(keys::kHandRaiseKey + liveClassId, std::move(entryKey)));
}

}  // namespace app::storage
