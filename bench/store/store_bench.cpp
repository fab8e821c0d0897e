// 10 000 single-key writes and reads through the preferences store, beside raw SQLite doing the
// same work the same way, in turns, several rounds, one run:
//   - issued together: the store commits a burst in transactions of up to 512 writes on its
//     worker; the raw side commits every 512 inserts on one thread, into the same table;
//   - each saved: one commit per write on both sides;
//   - reads: the store's in-memory answers beside raw SELECTs of the same keys.
// The figures are medians of the rounds with their spread; the ratios are store time over raw.
#include <fmt/core.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/bench_clip.h"
#include "bench/support/rounds.h"
#include "engine/core/fake_event_loop.h"
#include "platform/prefs/prefs.h"

namespace {

constexpr int kCount = 10000;
constexpr int kWritesPerCommit = 512;  // the store's own batch
constexpr int kRounds = 5;

using bench_support::Clock;
using bench_support::since;

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bf-store-bench-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
  }
  ~ScratchDir() { std::filesystem::remove_all(dir_); }
  std::filesystem::path file() const { return dir_ / "prefs.sqlite3"; }

 private:
  std::filesystem::path dir_;
};

template <class T>
T await(engine::FakeEventLoop& loop, engine::Future<T> future) {
  loop.runUntil([&] { return future.isReady(); });
  return future.get();
}
void await(engine::FakeEventLoop& loop, engine::Future<void> future) {
  loop.runUntil([&] { return future.isReady(); });
  future.get();
}

const std::vector<std::string>& keys() {
  static const auto all = [] {
    std::vector<std::string> names;
    for (int i = 0; i < kCount; ++i) names.push_back("KEY_" + std::to_string(i));
    return names;
  }();
  return all;
}

// ---- The store.

double storeWrites(bool eachSaved) {
  ScratchDir dir;
  engine::FakeEventLoop loop;
  auto prefs = platform::Prefs::open(dir.file());
  await(loop, prefs->ready());
  const auto start = Clock::now();
  if (eachSaved) {
    for (int i = 0; i < kCount; ++i) await(loop, prefs->set(keys()[i], std::int64_t{i}));
  } else {
    for (int i = 0; i < kCount; ++i) prefs->set(keys()[i], std::int64_t{i}).ignore();
    await(loop, prefs->flush());
  }
  return since(start);
}

double storeReads() {
  ScratchDir dir;
  engine::FakeEventLoop loop;
  auto prefs = platform::Prefs::open(dir.file());
  for (int i = 0; i < kCount; ++i) prefs->set(keys()[i], std::int64_t{i}).ignore();
  await(loop, prefs->flush());
  const auto start = Clock::now();
  for (int i = 0; i < kCount; ++i)
    if (await(loop, prefs->getInt(keys()[i])) != i) throw std::runtime_error("the store read another value");
  return since(start);
}

// ---- Raw SQLite, the same file settings and table.

sqlite3* openRaw(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                   "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  return db;
}

void insertAll(sqlite3* db, int perCommit) {
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, 1, ?2)", -1, &insert, nullptr);
  for (int i = 0; i < kCount; ++i) {
    if (i % perCommit == 0) sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_bind_text(insert, 1, keys()[i].data(), static_cast<int>(keys()[i].size()), SQLITE_STATIC);
    sqlite3_bind_int64(insert, 2, i);
    sqlite3_step(insert);
    sqlite3_reset(insert);
    if ((i + 1) % perCommit == 0 || i + 1 == kCount) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(insert);
}

double rawWrites(bool eachSaved) {
  ScratchDir dir;
  sqlite3* db = openRaw(dir.file());
  const auto start = Clock::now();
  insertAll(db, eachSaved ? 1 : kWritesPerCommit);
  const double seconds = since(start);
  sqlite3_close(db);
  return seconds;
}

double rawReads() {
  ScratchDir dir;
  sqlite3* db = openRaw(dir.file());
  insertAll(db, kWritesPerCommit);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &select, nullptr);
  const auto start = Clock::now();
  for (int i = 0; i < kCount; ++i) {
    sqlite3_bind_text(select, 1, keys()[i].data(), static_cast<int>(keys()[i].size()), SQLITE_STATIC);
    if (sqlite3_step(select) != SQLITE_ROW || sqlite3_column_int64(select, 0) != i)
      throw std::runtime_error("raw SQLite read another value");
    sqlite3_reset(select);
  }
  const double seconds = since(start);
  sqlite3_finalize(select);
  sqlite3_close(db);
  return seconds;
}

// Store and raw in turns, the order swapped every round so that neither always goes first.
void compare(const char* name, const std::function<double()>& store, const std::function<double()>& raw) {
  std::vector<double> ours, theirs;
  for (int round = 0; round < kRounds; ++round) {
    if (round % 2 == 0) {
      ours.push_back(store());
      theirs.push_back(raw());
    } else {
      theirs.push_back(raw());
      ours.push_back(store());
    }
  }
  using bench_support::describeMs;
  using bench_support::spreadOf;
  fmt::print("{} ({} keys):\n  {}\n  {}\n  ratio store/raw {:.2f}\n", name, kCount, describeMs("store", ours),
             describeMs("raw SQLite", theirs), spreadOf(ours).median / spreadOf(theirs).median);
}

}  // namespace

int main() {
  compare("writes issued together", [] { return storeWrites(false); }, [] { return rawWrites(false); });
  compare("writes each saved before the next", [] { return storeWrites(true); }, [] { return rawWrites(true); });
  compare("reads", [] { return storeReads(); }, [] { return rawReads(); });
  return 0;
}
