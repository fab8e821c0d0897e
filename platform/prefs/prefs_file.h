#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/prefs/prefs_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The store file cannot be opened or read; the text names the file and SQLite's reason.
class PrefsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file is there but damaged: not a store, corrupt, or cut to nothing.
class PrefsDamaged : public PrefsError {
 public:
  using PrefsError::PrefsError;
};

namespace prefs_file {

struct Put {
  std::string key;
  PrefValue value;
};
struct Erase {
  std::string key;
};
struct EraseAll {};
// Writes nothing; its completion tells that everything before it is on disk.
struct Barrier {};
using Write = std::variant<Put, Erase, EraseAll, Barrier>;

// One SQLite connection on the store file (one table, WAL). Not thread-safe: the store uses it
// from one worker at a time.
class PrefsFile {
 public:
  struct Options {
    // How long a commit waits for another process that holds the file's lock.
    std::chrono::milliseconds lockWait{5000};
  };

  // Creates the file (mode 0600) when missing. Throws PrefsDamaged for a damaged file, PrefsError
  // for other failures.
  explicit PrefsFile(std::filesystem::path file, Options options);
  explicit PrefsFile(std::filesystem::path file) : PrefsFile(std::move(file), Options{}) {}
  ~PrefsFile();
  PrefsFile(const PrefsFile&) = delete;
  PrefsFile& operator=(const PrefsFile&) = delete;

  // Every stored value; a row that cannot be decoded is left out, so it reads as absent.
  std::map<std::string, PrefValue> loadAll();

  // Applies the writes in order in one transaction and gives each one's success. When the lock
  // cannot be had within the wait, the rest of the batch fails without waiting again.
  std::vector<bool> apply(std::span<const Write* const> writes);
  std::vector<bool> apply(const std::vector<Write>& writes);

  // How often a commit has had to wait for the lock so far.
  int lockWaits() const { return lockWaits_; }

 private:
  void exec(const char* sql);
  sqlite3_stmt* prepare(const char* sql);
  bool applyOne(const Write& write);
  [[noreturn]] void fail(const std::string& what);
  static int onBusy(void* self, int attempt);

  std::filesystem::path file_;
  Options options_;
  int lockWaits_ = 0;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
};

}  // namespace prefs_file
}  // namespace platform
