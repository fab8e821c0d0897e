/*
 * Plays the downloader for tests on a real task table, with no network and no files. Calls answer
 * with futures that are already settled, so their effect on the table is there when they return.
 * pause, resume and cancel only record the call and change the row; report also tells the callback
 * and the stream.
 */
#include "platform/download/fake_downloader.h"

#include <thread>

namespace platform {

FakeDownloader::FakeDownloader() = default;

engine::Future<std::optional<std::string>> FakeDownloader::enqueue(DownloadRequest request) {
  // Recorded before the refusal test, so a refused request shows up here too.
  enqueued.push_back(request);
  if (refuseEnqueue) return engine::Future<std::optional<std::string>>::ready(std::nullopt);
  StoredTask stored;
  // Initializers run in order, so the first task gets the id "task-1" and then timeCreated 2;
  // later tasks get larger times, which keeps sorting by time meaningful.
  stored.task = DownloadTask{.taskId = "task-" + std::to_string(nextId_++),
                             .status = DownloadTaskStatus::enqueued,
                             .url = request.url,
                             .filename = request.fileName,
                             .savedDir = request.savedDir.string(),
                             .timeCreated = nextId_,
                             .showNotification = request.showNotification,
                             .openFileFromNotification = request.openFileFromNotification};
  stored.headers = request.headers;
  store_.insert(stored);
  return engine::Future<std::optional<std::string>>::ready(stored.task.taskId);
}

engine::Future<std::vector<DownloadTask>> FakeDownloader::loadTasks() {
  std::vector<DownloadTask> tasks;
  // all() builds a fresh vector, so moving out of it leaves the table as it was.
  for (auto& stored : store_.all()) tasks.push_back(std::move(stored.task));
  return engine::Future<std::vector<DownloadTask>>::ready(std::move(tasks));
}

engine::Future<std::vector<DownloadTask>> FakeDownloader::loadTasksWithRawQuery(std::string query) {
  try {
    return engine::Future<std::vector<DownloadTask>>::ready(store_.query(query));
  } catch (...) {
    // The store's exception travels in the future instead of leaving the call.
    return engine::Future<std::vector<DownloadTask>>::failed(std::current_exception());
  }
}

engine::Future<void> FakeDownloader::pause(std::string taskId) {
  calls.push_back("pause " + taskId);
  setStatus(taskId, DownloadTaskStatus::paused, -1);
  return engine::Future<void>::ready();
}

engine::Future<void> FakeDownloader::resume(std::string taskId) {
  calls.push_back("resume " + taskId);
  setStatus(taskId, DownloadTaskStatus::running, -1);
  return engine::Future<void>::ready();
}

engine::Future<void> FakeDownloader::cancel(std::string taskId) {
  calls.push_back("cancel " + taskId);
  // Sets progress back to 0 but keeps the row; only remove erases it.
  setStatus(taskId, DownloadTaskStatus::canceled, 0);
  return engine::Future<void>::ready();
}

engine::Future<void> FakeDownloader::remove(std::string taskId, bool shouldDeleteContent) {
  calls.push_back("remove " + taskId + (shouldDeleteContent ? " with file" : ""));
  store_.erase(taskId);
  return engine::Future<void>::ready();
}

// The table changes first, then the callback runs, then the stream gets its event. The join keeps
// the captured references valid and ends the callback before the event is added. The event holds
// just id and status; its byte counts stay at their defaults.
void FakeDownloader::report(const std::string& taskId, DownloadTaskStatus status, int progress) {
  setStatus(taskId, status, progress);
  // As the real downloader does: the callback runs on a thread of the downloader's own.
  if (callback_) std::thread([&] { callback_(taskId, static_cast<int>(status), progress); }).join();
  progress_.add(DownloadProgress{.taskId = taskId, .status = status});
}

// A negative progress keeps the stored percent. The whole row is read and written back because
// update also writes the total, validator and error. An unknown id changes nothing.
void FakeDownloader::setStatus(const std::string& taskId, DownloadTaskStatus status, int progress) {
  for (auto& stored : store_.all()) {
    if (stored.task.taskId != taskId) continue;
    stored.task.status = status;
    if (progress >= 0) stored.task.progress = progress;
    store_.update(stored);
  }
}

}  // namespace platform
