#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/future.h"
#include "engine/core/stream.h"
#include "platform/download/download_task.h"

namespace platform {

// The background file downloader. Tasks outlive the program: they are kept in a task table and
// a download that was running when the program stopped goes on from its partial file.
class Downloader {
 public:
  // Runs on the downloader's own thread: task id, status (as its number) and percent.
  using Callback = std::function<void(const std::string& taskId, int status, int progress)>;

  virtual ~Downloader() = default;

  // The new task's id, or nothing when the request is refused (not a web address, a file name
  // that is not a plain name).
  virtual engine::Future<std::optional<std::string>> enqueue(DownloadRequest request) = 0;
  virtual engine::Future<std::vector<DownloadTask>> loadTasks() = 0;
  // A read-only query on the task table ("SELECT * FROM task WHERE ..."); fails on any other
  // statement.
  virtual engine::Future<std::vector<DownloadTask>> loadTasksWithRawQuery(std::string query) = 0;
  // Stops a running or waiting task and keeps its partial file.
  virtual engine::Future<void> pause(std::string taskId) = 0;
  // Goes on with a paused or failed task from its partial file.
  virtual engine::Future<void> resume(std::string taskId) = 0;
  // Stops a task for good and deletes its partial file.
  virtual engine::Future<void> cancel(std::string taskId) = 0;
  // Forgets a task, deleting its partial file and, with `shouldDeleteContent`, the finished one.
  virtual engine::Future<void> remove(std::string taskId, bool shouldDeleteContent) = 0;

  virtual void registerCallback(Callback callback) = 0;
  // Progress and state changes of every task (broadcast).
  virtual engine::Stream<DownloadProgress> progress() = 0;
};

// Until one is installed no download can be started and the task list is empty.
void installDownloader(std::shared_ptr<Downloader> downloader);
std::shared_ptr<Downloader> installedDownloader();

// The texts a failed task carries.
namespace download_text {
std::string notFound(const std::string& name, int status);
std::string refused(const std::string& name, int status);
std::string serverError(const std::string& name, int status);
std::string connectionLost(const std::string& name);
std::string cannotConnect(const std::string& name);
std::string certificate(const std::string& name);
std::string diskFull(const std::string& name);
std::string cannotWrite(const std::string& name, const std::string& dir, const std::string& reason);
std::string damaged(const std::string& name);
std::string redirectRefused(const std::string& name);
}  // namespace download_text

}  // namespace platform
