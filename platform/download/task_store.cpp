/*
 * Keeps the download tasks in one SQLite table, a row per task id. insert writes what the request
 * fixed, update writes what changes during a transfer, all reads whole rows back, and query runs a
 * caller's own SELECT. Statements sit in a unique_ptr, so they are finalized when an error is
 * thrown too. The connection is opened without SQLite's own locking, so threads must not use one
 * store at the same time.
 */
#include "platform/download/task_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Runs at each opening and leaves an existing table alone, so a column added here does not reach
// older files by itself. The names must match those taskFrom and all look up. In expected_size,
// sha256 and total_bytes, NULL stands for "not known".
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS task (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  task_id TEXT NOT NULL UNIQUE,
  url TEXT NOT NULL,
  status INTEGER NOT NULL DEFAULT 0,
  progress INTEGER NOT NULL DEFAULT 0,
  file_name TEXT NOT NULL,
  saved_dir TEXT NOT NULL,
  headers TEXT NOT NULL DEFAULT '[]',
  show_notification INTEGER NOT NULL DEFAULT 0,
  open_file_from_notification INTEGER NOT NULL DEFAULT 0,
  time_created INTEGER NOT NULL DEFAULT 0,
  expected_size INTEGER,
  sha256 TEXT,
  total_bytes INTEGER,
  validator TEXT NOT NULL DEFAULT '',
  error TEXT NOT NULL DEFAULT ''
))";

std::string headersJson(const HttpHeaders& headers) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [name, value] : headers) list.push_back({name, value});
  return list.dump();
}

// Parsing without exceptions: broken text yields no headers, and a malformed entry is skipped
// while the others stay.
HttpHeaders headersFrom(const std::string& text) {
  HttpHeaders headers;
  const auto list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) return headers;
  for (const auto& pair : list)
    if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
      headers.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
  return headers;
}

// SQLite gives a null pointer for NULL, which becomes an empty string. The text is copied because
// SQLite's buffer lasts only until the next step.
std::string text(sqlite3_stmt* row, int column) {
  const auto* value = sqlite3_column_text(row, column);
  return value ? reinterpret_cast<const char*>(value) : "";
}

// SQLite reads NULL as 0, so the type is asked first to tell an unknown size from a size of 0.
std::optional<std::int64_t> optionalInt(sqlite3_stmt* row, int column) {
  if (sqlite3_column_type(row, column) == SQLITE_NULL) return std::nullopt;
  return sqlite3_column_int64(row, column);
}

// Columns by name, so that a raw query may select them in any order (or leave some out).
std::map<std::string, int> columnsOf(sqlite3_stmt* statement) {
  std::map<std::string, int> columns;
  for (int i = 0; i < sqlite3_column_count(statement); ++i) columns[sqlite3_column_name(statement, i)] = i;
  return columns;
}

// A column the query left out keeps its default: "SELECT task_id FROM task" gives tasks with
// status undefined and progress 0.
DownloadTask taskFrom(sqlite3_stmt* row, const std::map<std::string, int>& columns) {
  DownloadTask task;
  auto column = [&](const char* name) -> std::optional<int> {
    auto found = columns.find(name);
    if (found == columns.end()) return std::nullopt;
    return found->second;
  };
  if (auto c = column("task_id")) task.taskId = text(row, *c);
  if (auto c = column("status")) {
    const int status = sqlite3_column_int(row, *c);
    // A number outside the enum, such as 7, reads as undefined. The upper bound must grow with the
    // enum.
    task.status = status >= 0 && status <= 6 ? static_cast<DownloadTaskStatus>(status) : DownloadTaskStatus::undefined;
  }
  if (auto c = column("progress")) task.progress = sqlite3_column_int(row, *c);
  if (auto c = column("url")) task.url = text(row, *c);
  if (auto c = column("file_name")) task.filename = text(row, *c);
  if (auto c = column("saved_dir")) task.savedDir = text(row, *c);
  if (auto c = column("time_created")) task.timeCreated = sqlite3_column_int64(row, *c);
  if (auto c = column("show_notification")) task.showNotification = sqlite3_column_int(row, *c) != 0;
  if (auto c = column("open_file_from_notification")) task.openFileFromNotification = sqlite3_column_int(row, *c) != 0;
  if (auto c = column("error")) task.error = text(row, *c);
  return task;
}

}  // namespace

TaskStore::TaskStore(std::filesystem::path file) : file_(std::move(file)) {
  // The table names what the student downloads: private to the user, as the other stores.
  const mode_t previous = ::umask(077);
  // SQLite creates files with mode 0644, which the mask cuts to 0600 from the start. The chmod
  // below covers a file that already existed.
  const int opened = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  ::umask(previous);
  if (opened != SQLITE_OK) fail("cannot open");
  ::chmod(file_.c_str(), 0600);
  // Waits up to 5 seconds for another connection's lock. Set before the statements below, which
  // may need that lock themselves.
  sqlite3_busy_timeout(db_, 5000);
  // With a write-ahead log, readers and a writer do not block each other. An in-memory database
  // keeps its own journal mode and reports no error.
  exec("PRAGMA journal_mode=WAL");
  exec(kSchema);
}

TaskStore::~TaskStore() { sqlite3_close_v2(db_); }

void TaskStore::exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    // Copied before the message, which SQLite allocated, is freed.
    const std::string reason = message ? message : "unknown error";
    sqlite3_free(message);
    throw DownloadStoreError("download task table " + file_.string() + ": " + reason);
  }
}

// Does not return, and callers count on that to go no further. Call it right after the failing
// call, before another one replaces SQLite's message. The handle is null only when SQLite could
// not allocate it.
void TaskStore::fail(const std::string& what) {
  throw DownloadStoreError("download task table " + file_.string() + ": " + what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
}

// The total, validator and error are left to the column defaults. A task id already in the table
// breaks the UNIQUE rule and throws.
void TaskStore::insert(const StoredTask& stored) {
  Statement statement(nullptr, sqlite3_finalize);
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_,
                         "INSERT INTO task (task_id, url, status, progress, file_name, saved_dir, headers, show_notification, "
                         "open_file_from_notification, time_created, expected_size, sha256) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                         -1, &raw, nullptr) != SQLITE_OK)
    fail("cannot prepare an insert");
  statement.reset(raw);
  const DownloadTask& t = stored.task;
  const std::string headers = headersJson(stored.headers);
  // Parameters count from 1, while result columns count from 0. SQLITE_TRANSIENT makes SQLite copy
  // the text.
  sqlite3_bind_text(raw, 1, t.taskId.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(raw, 2, t.url.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(raw, 3, static_cast<int>(t.status));
  sqlite3_bind_int(raw, 4, t.progress);
  sqlite3_bind_text(raw, 5, t.filename.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(raw, 6, t.savedDir.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(raw, 7, headers.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(raw, 8, t.showNotification ? 1 : 0);
  sqlite3_bind_int(raw, 9, t.openFileFromNotification ? 1 : 0);
  sqlite3_bind_int64(raw, 10, t.timeCreated);
  // A parameter left unbound is NULL, so a missing size or checksum reads back as missing.
  if (stored.expectedSize) sqlite3_bind_int64(raw, 11, *stored.expectedSize);
  if (stored.sha256) sqlite3_bind_text(raw, 12, stored.sha256->c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(raw) != SQLITE_DONE) fail("cannot add a task");
}

// Overwrites all five columns, so pass a complete task: an unset total or an empty validator
// replaces the saved one. An id not in the table matches no row and raises no error.
void TaskStore::update(const StoredTask& stored) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, "UPDATE task SET status=?, progress=?, total_bytes=?, validator=?, error=? WHERE task_id=?", -1, &raw,
                         nullptr) != SQLITE_OK)
    fail("cannot prepare an update");
  Statement statement(raw, sqlite3_finalize);
  const DownloadTask& t = stored.task;
  sqlite3_bind_int(raw, 1, static_cast<int>(t.status));
  sqlite3_bind_int(raw, 2, t.progress);
  if (stored.totalBytes) sqlite3_bind_int64(raw, 3, *stored.totalBytes);
  sqlite3_bind_text(raw, 4, stored.validator.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(raw, 5, t.error.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(raw, 6, t.taskId.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(raw) != SQLITE_DONE) fail("cannot update a task");
}

void TaskStore::erase(const std::string& taskId) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, "DELETE FROM task WHERE task_id=?", -1, &raw, nullptr) != SQLITE_OK) fail("cannot prepare a delete");
  Statement statement(raw, sqlite3_finalize);
  sqlite3_bind_text(raw, 1, taskId.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(raw) != SQLITE_DONE) fail("cannot delete a task");
}

// Rows come in the order they were added. They are copied out and the statement is finalized
// before returning, so a caller may update the table while walking the result.
std::vector<StoredTask> TaskStore::all() {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT * FROM task ORDER BY id", -1, &raw, nullptr) != SQLITE_OK) fail("cannot read the tasks");
  Statement statement(raw, sqlite3_finalize);
  const auto columns = columnsOf(raw);
  std::vector<StoredTask> tasks;
  while (sqlite3_step(raw) == SQLITE_ROW) {
    StoredTask stored;
    stored.task = taskFrom(raw, columns);
    stored.headers = headersFrom(text(raw, columns.at("headers")));
    stored.expectedSize = optionalInt(raw, columns.at("expected_size"));
    if (sqlite3_column_type(raw, columns.at("sha256")) != SQLITE_NULL) stored.sha256 = text(raw, columns.at("sha256"));
    stored.totalBytes = optionalInt(raw, columns.at("total_bytes"));
    stored.validator = text(raw, columns.at("validator"));
    tasks.push_back(std::move(stored));
  }
  return tasks;
}

// Prepares the text, checks it, and only then steps it, so a refused statement never runs.
std::vector<DownloadTask> TaskStore::query(const std::string& sql) {
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  // Text with no statement in it, such as an empty string, prepares without an error but leaves
  // `raw` null, so both are tested.
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &raw, &tail) != SQLITE_OK || !raw) {
    if (raw) sqlite3_finalize(raw);
    fail("cannot run the query");
  }
  Statement statement(raw, sqlite3_finalize);
  // The query reads the table and nothing else: one statement that changes nothing.
  const std::string rest = tail ? std::string(tail) : "";
  // SQLite compiles only the first statement and points `tail` at the rest. "SELECT * FROM task; "
  // leaves a space and passes; "SELECT 1; DELETE FROM task" leaves more text and is refused.
  if (!sqlite3_stmt_readonly(raw) || rest.find_first_not_of(" \t\r\n;") != std::string::npos)
    throw DownloadStoreError("only a single read-only query may run on the download task table");
  const auto columns = columnsOf(raw);
  std::vector<DownloadTask> tasks;
  int step = 0;
  while ((step = sqlite3_step(raw)) == SQLITE_ROW) tasks.push_back(taskFrom(raw, columns));
  // The loop also ends on an error; throwing then keeps a partial list from passing as the full
  // answer.
  if (step != SQLITE_DONE) fail("the query failed");
  return tasks;
}

}  // namespace platform
