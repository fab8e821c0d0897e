/*
 * Keeps the download records in the preference store: two list texts saved as the caller hands
 * them over, a list of completed task ids, and a boolean per task stored under the task id itself.
 * Completing a task changes both the id list and the flag, so it runs on the serializer turn of
 * the status key, the same turn the sign-out clear holds. The plain setters write directly,
 * without taking that turn.
 */
#include <algorithm>

#include "app/storage/local_repo.h"
#include "app/storage/store_access.h"
#include "app/storage/store_keys.h"

namespace app::storage {

using engine::Future;
using platform::WriteCompletion;

namespace {

// Safe to repeat for one task: with ["a"] stored, completing "b" writes ["a", "b"] and sets b to
// true, while completing "a" again rewrites just its flag.
Future<void> recordCompletion(std::string taskId) {
  auto& prefs = store::prefs();
  auto completed = (co_await prefs.getTextList(keys::kDownloadStatus)).value_or(platform::TextList{});
  if (std::find(completed.begin(), completed.end(), taskId) == completed.end()) {
    completed.push_back(taskId);
    co_await prefs.set(keys::kDownloadStatus, std::move(completed), WriteCompletion::held);
  }
  // The id is moved out last, because the search and the push above still need it.
  co_await prefs.set(std::move(taskId), true, WriteCompletion::held);
}

}  // namespace

Future<std::optional<std::string>> LocalRepo::getDownloadedVideos() {
  return store::prefs().getText(keys::kDownloadVideoList);
}

void LocalRepo::setDownloadedVideos(std::string listJson) {
  store::atOnce(store::prefs().set(keys::kDownloadVideoList, std::move(listJson)));
}

Future<std::optional<std::string>> LocalRepo::getDownloadedPdfs() { return store::prefs().getText(keys::kDownloadPdfList); }

void LocalRepo::setDownloadedPdfs(std::string listJson) {
  store::atOnce(store::prefs().set(keys::kDownloadPdfList, std::move(listJson)));
}

Future<std::vector<std::string>> LocalRepo::getDownloadedStatus() {
  auto completed = co_await store::prefs().getTextList(keys::kDownloadStatus);
  co_return completed.value_or(std::vector<std::string>{});
}

void LocalRepo::setDownloadedStatus(std::vector<std::string> taskIds) {
  store::atOnce(store::prefs().set(keys::kDownloadStatus, std::move(taskIds)));
}

Future<std::optional<bool>> LocalRepo::getDownloadStatus(std::string taskId) {
  return store::prefs().getBool(std::move(taskId));
}

void LocalRepo::markDownloadAsComplete(std::string taskId) {
  store::serializer().run<void>(keys::kDownloadStatus, [taskId] { return recordCompletion(taskId); }).ignore();
}

// Changes the flag alone; the list of completed ids is not touched.
void LocalRepo::markDownloadAsFailed(std::string taskId) {
  store::atOnce(store::prefs().set(std::move(taskId), false));
}

}  // namespace app::storage
