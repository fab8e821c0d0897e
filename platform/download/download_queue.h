#pragma once

#include <filesystem>
#include <memory>

#include "platform/download/downloader.h"
#include "platform/download/transfer.h"

namespace platform {

struct DownloadQueueOptions {
  std::filesystem::path store{};  // the task table's file
  DownloadTuning tuning{};
};

// The downloader over libcurl: at most `tuning.parallel` transfers at once on one thread of
// its own, every task kept in the task table. A transfer goes on from its partial file with a
// Range request after a pause, a passing network fault (retried with growing waits) and a
// restart of the program, as long as the server's validator (saved as soon as the body begins)
// vouches that the file is still the one the part came from; else it starts again from 0. The
// target name gets the file only once it is whole and checked.
//
// Made on the UI loop, whose thread then receives the futures and the progress stream.
class DownloadQueue final : public Downloader {
 public:
  // Throws DownloadStoreError when the task table cannot be opened.
  explicit DownloadQueue(DownloadQueueOptions options);
  // Stops the transfers where they are; the tasks go on at the next start.
  ~DownloadQueue() override;
  DownloadQueue(const DownloadQueue&) = delete;
  DownloadQueue& operator=(const DownloadQueue&) = delete;

  engine::Future<std::optional<std::string>> enqueue(DownloadRequest request) override;
  engine::Future<std::vector<DownloadTask>> loadTasks() override;
  engine::Future<std::vector<DownloadTask>> loadTasksWithRawQuery(std::string query) override;
  engine::Future<void> pause(std::string taskId) override;
  engine::Future<void> resume(std::string taskId) override;
  engine::Future<void> cancel(std::string taskId) override;
  engine::Future<void> remove(std::string taskId, bool shouldDeleteContent) override;
  void registerCallback(Callback callback) override;
  engine::Stream<DownloadProgress> progress() override;

  // Whether a request is one the queue takes: a web address and a plain file name.
  static bool acceptable(const DownloadRequest& request);

 private:
  struct Core;
  struct Listeners;
  template <class R, class F>
  engine::Future<R> ask(F work);

  std::shared_ptr<Listeners> listeners_;
  std::unique_ptr<Core> core_;
};

}  // namespace platform
