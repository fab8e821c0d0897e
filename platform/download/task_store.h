#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/download/download_task.h"

struct sqlite3;

namespace platform {

class DownloadStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the queue keeps of a task beyond the row the app sees.
struct StoredTask {
  DownloadTask task;
  HttpHeaders headers;
  std::optional<std::int64_t> expectedSize;
  std::optional<std::string> sha256;
  std::optional<std::int64_t> totalBytes;  // as the server last told
  std::string validator;                   // ETag or Last-Modified of the partial file's bytes
};

// The task table in its own SQLite file (mode 0600). Not thread-safe: the queue's thread is its
// only user.
class TaskStore {
 public:
  explicit TaskStore(std::filesystem::path file);  // throws DownloadStoreError
  ~TaskStore();
  TaskStore(const TaskStore&) = delete;
  TaskStore& operator=(const TaskStore&) = delete;

  void insert(const StoredTask& task);
  void update(const StoredTask& task);
  void erase(const std::string& taskId);
  std::vector<StoredTask> all();
  // Only a single read-only statement runs; anything else throws DownloadStoreError.
  std::vector<DownloadTask> query(const std::string& sql);

 private:
  void exec(const char* sql);
  [[noreturn]] void fail(const std::string& what);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
};

}  // namespace platform
