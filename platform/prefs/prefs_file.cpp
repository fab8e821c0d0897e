/*
 * Turns preference writes into rows of one SQLite table, and those rows back into typed values.
 * The constructor refuses an empty file, makes sure the file is private, opens the connection and
 * prepares three statements that every later write reuses. Each row holds a kind number beside its
 * value; bindValue writes the pair and decodeRow accepts it only when the two agree. Failures
 * while opening or loading leave through fail as exceptions, while apply reports SQLite failures
 * as one flag per write. Because the statements and their bindings are shared by all calls, two
 * threads must not use one object at once.
 */
#include "platform/prefs/prefs_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "platform/text/json_depth.h"

namespace platform::prefs_file {

namespace {

// Stored next to each value so that a key reads back as the kind it was written as.
enum Kind : int { kText = 0, kInt = 1, kDouble = 2, kBool = 3, kTextList = 4 };

// Gives a JSON array, so {"a", "b"} becomes ["a","b"] and an empty list becomes [], which
// decodeList reads back as an empty list and not as a missing value.
std::string encodeList(const TextList& list) { return nlohmann::json(list).dump(); }

std::optional<TextList> decodeList(const unsigned char* text, int size) {
  // The nesting is checked on the raw text, before the parser builds anything from it.
  if (!jsonNestsWithin(std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)))) return std::nullopt;
  // The last argument turns parse exceptions off: malformed text gives a discarded value, which is
  // not an array and so ends at the next check.
  auto parsed = nlohmann::json::parse(text, text + size, nullptr, false);
  if (!parsed.is_array()) return std::nullopt;
  TextList list;
  list.reserve(parsed.size());
  for (const auto& element : parsed) {
    // One element of another type rejects the whole list, so a caller never gets a shortened one.
    if (!element.is_string()) return std::nullopt;
    list.push_back(element.get<std::string>());
  }
  return list;
}

std::string columnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  // The byte count is passed along so that text with a zero byte inside keeps its full length.
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

std::optional<PrefValue> decodeRow(sqlite3_stmt* row) {
  const int kind = sqlite3_column_int(row, 1);
  // SQLite converts on read, so asking a text cell for an integer would quietly give a number. The
  // cell's real type is therefore compared with the stored kind before any value is fetched.
  const int type = sqlite3_column_type(row, 2);
  switch (kind) {
    case kText:
      if (type == SQLITE_TEXT) return columnText(row, 2);
      break;
    case kInt:
      if (type == SQLITE_INTEGER) return static_cast<std::int64_t>(sqlite3_column_int64(row, 2));
      break;
    case kDouble:
      // A whole number stored as an integer is accepted here as well: 3 reads as 3.0.
      if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) return sqlite3_column_double(row, 2);
      break;
    case kBool:
      if (type == SQLITE_INTEGER) {
        const auto flag = sqlite3_column_int64(row, 2);
        // Any other integer is not a bool and leaves the row undecoded.
        if (flag == 0 || flag == 1) return flag == 1;
      }
      break;
    case kTextList:
      if (type == SQLITE_TEXT) {
        if (auto list = decodeList(sqlite3_column_text(row, 2), sqlite3_column_bytes(row, 2))) return *list;
      }
      break;
    default:
      break;
  }
  return std::nullopt;
}

// Fills parameters 2 (kind) and 3 (value) of the put_ statement; applyOne binds the key as
// parameter 1. The two must change together, or decodeRow will drop the row on the next load.
void bindValue(sqlite3_stmt* statement, const PrefValue& value) {
  struct Binder {
    sqlite3_stmt* s;
    void operator()(const std::string& text) const {
      sqlite3_bind_int(s, 2, kText);
      // The write outlives the statement's step: a large text is not copied once more.
      sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    void operator()(std::int64_t number) const {
      sqlite3_bind_int(s, 2, kInt);
      sqlite3_bind_int64(s, 3, number);
    }
    void operator()(double number) const {
      sqlite3_bind_int(s, 2, kDouble);
      sqlite3_bind_double(s, 3, number);
    }
    void operator()(bool flag) const {
      sqlite3_bind_int(s, 2, kBool);
      sqlite3_bind_int(s, 3, flag ? 1 : 0);
    }
    void operator()(const TextList& list) const {
      sqlite3_bind_int(s, 2, kTextList);
      const auto text = encodeList(list);
      // The encoded text is a local that dies before the statement is stepped, so SQLite has to
      // take its own copy.
      sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
  };
  std::visit(Binder{statement}, value);
}

// Leaves the statement ready for the next write. The step's result is kept first, and the bindings
// are cleared because they may point into a write that the caller is about to free. Erasing a key
// that is not stored also ends in SQLITE_DONE and counts as success.
bool runToDone(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

// The store holds the session token: no one but the user may read it.
void createPrivateFile(const std::filesystem::path& file) {
  // The mode given here applies only when the call creates the file; one that already exists keeps
  // its own until fchmod below.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) throw PrefsError("cannot open the preferences store at " + file.string() + ": " + std::strerror(errno));
  const int rc = ::fchmod(fd, 0600);
  // Saved at once, since close may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (rc != 0) throw PrefsError("cannot protect the preferences store at " + file.string() + ": " + std::strerror(error));
}

}  // namespace

PrefsFile::PrefsFile(std::filesystem::path file, Options options) : file_(std::move(file)), options_(options) {
  // Every store this app made holds its table, so an empty file is one that was cut short.
  std::error_code ignored;
  // This has to come before createPrivateFile, which leaves a missing store as an empty file. A
  // failed size query returns the largest value, not 0, so it is not mistaken for an empty file.
  if (std::filesystem::exists(file_, ignored) && std::filesystem::file_size(file_, ignored) == 0)
    throw PrefsDamaged("the preferences store at " + file_.string() + " is empty");
  createPrivateFile(file_);
  // NOMUTEX leaves out the connection's own locking, which is why callers must take turns.
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails. It carries the reason, so
    // the text is copied before the close.
    const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw PrefsError("cannot open the preferences store at " + file_.string() + ": " + reason);
  }
  try {
    // Another instance of the app may hold the file for a moment.
    sqlite3_busy_handler(db_, &PrefsFile::onBusy, this);
    // Opening does not yet read the file's contents. A file that is no database shows up in these
    // first statements, where fail turns it into PrefsDamaged.
    exec("PRAGMA journal_mode=WAL");
    // In WAL mode NORMAL keeps every commit across a crash of the process; only a power cut can
    // take the last commits, which is an acceptable loss for preferences.
    exec("PRAGMA synchronous=NORMAL");
    // The value column has no declared type, so SQLite keeps each value in the type it was bound
    // with, as decodeRow requires.
    exec("CREATE TABLE IF NOT EXISTS preferences ("
         "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
    // Preparing looks up the table, so it must follow its creation.
    put_ = prepare("INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)");
    erase_ = prepare("DELETE FROM preferences WHERE key = ?1");
    eraseAll_ = prepare("DELETE FROM preferences");
  } catch (...) {
    // The destructor does not run when a constructor throws, so everything is released here.
    // Finalizing a statement that is still null does nothing.
    sqlite3_finalize(put_);
    sqlite3_finalize(erase_);
    sqlite3_finalize(eraseAll_);
    sqlite3_close_v2(db_);
    throw;
  }
}

PrefsFile::~PrefsFile() {
  sqlite3_finalize(put_);
  sqlite3_finalize(erase_);
  sqlite3_finalize(eraseAll_);
  sqlite3_close_v2(db_);
}

// SQLite calls this while a lock is taken, with attempt counting from 0 for each wait. With a
// lockWait of 5000 ms, attempts 0 to 499 sleep 10 ms each and attempt 500 returns 0, which makes
// the blocked call fail as busy. Counting only attempt 0 makes lockWaits_ the number of waits, not
// of sleeps.
int PrefsFile::onBusy(void* self, int attempt) {
  auto& file = *static_cast<PrefsFile*>(self);
  if (attempt == 0) ++file.lockWaits_;
  constexpr auto step = std::chrono::milliseconds(10);
  if (step * attempt >= file.options_.lockWait) return 0;
  std::this_thread::sleep_for(step);
  return 1;
}

void PrefsFile::fail(const std::string& what) {
  const int code = sqlite3_errcode(db_);
  if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
    throw PrefsDamaged("cannot " + what + " the preferences store at " + file_.string() + ": " + sqlite3_errmsg(db_));
  throw PrefsError("cannot " + what + " the preferences store at " + file_.string() + ": " + sqlite3_errmsg(db_));
}

void PrefsFile::exec(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail("open");
}

sqlite3_stmt* PrefsFile::prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) fail("open");
  return statement;
}

std::map<std::string, PrefValue> PrefsFile::loadAll() {
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM preferences", -1, &rows, nullptr) != SQLITE_OK)
    fail("read");
  std::map<std::string, PrefValue> values;
  int rc;
  while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
    // A row that does not decode is skipped but stays in the file until its key is written or
    // erased.
    if (auto value = decodeRow(rows)) values.emplace(columnText(rows, 0), std::move(*value));
  }
  // Finalized before the check, because fail throws and would leak the statement.
  sqlite3_finalize(rows);
  // Any end other than SQLITE_DONE means the rows are incomplete, so the partial map is discarded.
  if (rc != SQLITE_DONE) fail("read");
  return values;
}

bool PrefsFile::applyOne(const Write& write) {
  struct Apply {
    PrefsFile& self;
    bool operator()(const Put& put) const {
      sqlite3_bind_text(self.put_, 1, put.key.data(), static_cast<int>(put.key.size()), SQLITE_STATIC);
      bindValue(self.put_, put.value);
      return runToDone(self.put_);
    }
    bool operator()(const Erase& erase) const {
      sqlite3_bind_text(self.erase_, 1, erase.key.data(), static_cast<int>(erase.key.size()), SQLITE_STATIC);
      return runToDone(self.erase_);
    }
    bool operator()(const EraseAll&) const { return runToDone(self.eraseAll_); }
    // A barrier succeeds here without touching the file, but apply still turns its result to false
    // when the commit fails.
    bool operator()(const Barrier&) const { return true; }
  };
  return std::visit(Apply{*this}, write);
}

std::vector<bool> PrefsFile::apply(const std::vector<Write>& writes) {
  std::vector<const Write*> each(writes.size());
  std::transform(writes.begin(), writes.end(), each.begin(), [](const Write& write) { return &write; });
  return apply(each);
}

std::vector<bool> PrefsFile::apply(std::span<const Write* const> writes) {
  std::vector<bool> results(writes.size(), false);
  std::size_t batchStart = 0;
  // IMMEDIATE takes the write lock at the start, so the wait for another process happens here and
  // not in the middle of the batch.
  bool inTransaction = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  // The lock is not to be had: the rest fails now rather than waiting once per write.
  if (!inTransaction) return results;
  for (std::size_t i = 0; i < writes.size(); ++i) {
    if (!inTransaction) {
      inTransaction = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
      batchStart = i;
      if (!inTransaction) return results;
    }
    // A failure that leaves the transaction open costs only this write; the others can still be
    // committed.
    results[i] = applyOne(*writes[i]);
    // Some errors (a full disk, I/O) roll the whole transaction back: what it held is lost too.
    if (!results[i] && sqlite3_get_autocommit(db_)) {
      // With four writes where the third rolls back, results 0 to 2 are false, and the fourth
      // starts a new transaction with batchStart 3. A failed commit then clears only the fourth.
      std::fill(results.begin() + static_cast<std::ptrdiff_t>(batchStart), results.begin() + static_cast<std::ptrdiff_t>(i), false);
      inTransaction = false;
    }
  }
  if (inTransaction && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    // Ends a transaction that the failed commit may have left open, so that the next BEGIN can
    // work.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    std::fill(results.begin() + static_cast<std::ptrdiff_t>(batchStart), results.end(), false);
  }
  return results;
}

}  // namespace platform::prefs_file
