#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/future.h"
#include "platform/prefs/pending_write.h"
#include "platform/prefs/prefs_file.h"
#include "platform/prefs/prefs_value.h"

namespace platform {

// When a write's future completes.
enum class WriteCompletion {
  held,   // the value is in the in-memory copy: every later read sees it
  saved,  // the value is committed to the file; the result is whether that succeeded
};

// The key-value preferences store: one SQLite file with an in-memory copy of every key.
//
// Belongs to the loop of the thread that opens it, and is used only from that thread. Reads are
// answered from the copy; a write changes the copy when it is issued and is committed by a
// worker in the background, in issue order, several at a time. Operations issued while the file
// is still being opened wait for it and are then applied in the order they were issued, so a read
// issued after a write that nobody awaited sees that write.
class Prefs {
 public:
  // Starts opening the file on a worker; `locate` runs there too (it may create folders) and
  // may throw. When opening fails, every operation fails with a PrefsError naming the file.
  // A damaged file (not a store, corrupt, or empty) does not stop the app: it is kept aside
  // under a dated name beside it and the store starts empty (see damagedCopy).
  static std::shared_ptr<Prefs> open(std::function<std::filesystem::path()> locate,
                                     prefs_file::PrefsFile::Options options = {});
  static std::shared_ptr<Prefs> open(std::filesystem::path file, prefs_file::PrefsFile::Options options = {});

  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // Completes once the file is open and read.
  engine::Future<void> ready();
  // Once ready: where the damaged file found at opening was kept ("<name>.damaged-<date>-<time>"),
  // or none when the file was sound.
  const std::optional<std::filesystem::path>& damagedCopy() const { return damagedCopy_; }

  engine::Future<std::optional<PrefValue>> get(std::string key);
  // Typed reads: a missing key, or one that holds another kind, reads as no value.
  engine::Future<std::optional<std::string>> getText(std::string key);
  engine::Future<std::optional<std::int64_t>> getInt(std::string key);
  engine::Future<std::optional<double>> getDouble(std::string key);
  engine::Future<std::optional<bool>> getBool(std::string key);
  engine::Future<std::optional<TextList>> getTextList(std::string key);
  engine::Future<bool> contains(std::string key);

  // A held write completes with true; a saved one with whether the commit succeeded. A write
  // whose commit fails (another process holds the file) is taken back from the in-memory copy,
  // so later reads see what the file holds.
  engine::Future<bool> set(std::string key, PrefValue value, WriteCompletion completion = WriteCompletion::saved);
  engine::Future<bool> remove(std::string key, WriteCompletion completion = WriteCompletion::saved);
  engine::Future<bool> clear(WriteCompletion completion = WriteCompletion::saved);

  // Completes when everything issued before it is committed.
  engine::Future<void> flush();

  struct Backend;

 private:
  Prefs();
  enum class State { opening, open, failed };

  template <class T, class Operation>
  engine::Future<T> whenOpen(Operation operation);
  template <class T>
  engine::Future<std::optional<T>> getAs(std::string key);
  engine::Future<bool> write(std::shared_ptr<PendingWrite> pending, WriteCompletion completion);
  void handOver(std::shared_ptr<PendingWrite> pending);
  const PrefValue* find(const std::string& key) const;
  void opened(PrefValues values, std::optional<std::filesystem::path> damagedCopy);
  void openFailed(std::exception_ptr error);
  void committed(const std::vector<bool>& results);

  State state_ = State::opening;
  std::exception_ptr error_;
  // What reads see: the file's values as committed, with the writes still on their way on top.
  PrefValues values_;
  std::optional<std::filesystem::path> damagedCopy_;
  std::deque<std::function<void()>> waitingForOpen_;
  // One entry per write handed to the worker, in issue order; commits report in that order.
  std::deque<std::shared_ptr<PendingWrite>> uncommitted_;
  std::shared_ptr<Backend> backend_;
  std::shared_ptr<void> alive_ = std::make_shared<char>(0);
};

}  // namespace platform
