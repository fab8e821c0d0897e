#pragma once

#include <string>
#include <vector>

#include "platform/download/downloader.h"
#include "platform/download/task_store.h"

namespace platform {

// A downloader that transfers nothing: tasks sit in an in-memory task table (so raw queries run
// as on the real one) until the test moves them with `report`. Calls are recorded.
class FakeDownloader final : public Downloader {
 public:
  FakeDownloader();

  engine::Future<std::optional<std::string>> enqueue(DownloadRequest request) override;
  engine::Future<std::vector<DownloadTask>> loadTasks() override;
  engine::Future<std::vector<DownloadTask>> loadTasksWithRawQuery(std::string query) override;
  engine::Future<void> pause(std::string taskId) override;
  engine::Future<void> resume(std::string taskId) override;
  engine::Future<void> cancel(std::string taskId) override;
  engine::Future<void> remove(std::string taskId, bool shouldDeleteContent) override;
  void registerCallback(Callback callback) override { callback_ = std::move(callback); }
  engine::Stream<DownloadProgress> progress() override { return progress_.stream(); }

  // Moves a task on as the real downloader would, telling the callback (from another thread)
  // and the stream. Called on the test's loop.
  void report(const std::string& taskId, DownloadTaskStatus status, int progress);
  bool hasCallback() const { return static_cast<bool>(callback_); }

  std::vector<DownloadRequest> enqueued;
  std::vector<std::string> calls;  // "pause <id>", "remove <id> with file", ...
  bool refuseEnqueue = false;

 private:
  void setStatus(const std::string& taskId, DownloadTaskStatus status, int progress);

  TaskStore store_{":memory:"};
  Callback callback_;
  engine::StreamController<DownloadProgress> progress_ = engine::StreamController<DownloadProgress>::broadcast();
  int nextId_ = 1;
};

}  // namespace platform
