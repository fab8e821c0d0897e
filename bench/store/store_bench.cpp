// 10 000 single-key writes through the preferences store, beside raw SQLite doing the same
// writes with the same batching and durability: the same file settings (WAL,
// synchronous=NORMAL), table, statements and values, committed in transactions of the same
// sizes:
//   - issued together: the store commits the burst on its worker in transactions of up to 512
//     writes; the raw side commits every 512 inserts, on one thread;
//   - each awaited: one commit per write on both sides, the next write issued once the last is
//     committed.
// Store and raw run in turns, the order swapped every round, each round on a new file, after
// one round of each that is not counted. The figures are medians of the rounds with their
// spread; the ratio is store time over raw time, with the spread of the rounds' own ratios.
#include <fmt/core.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/bench_clip.h"
#include "bench/support/rounds.h"
#include "engine/core/fake_event_loop.h"
#include "platform/prefs/prefs.h"

namespace {

constexpr int kCount = 10000;
constexpr int kWritesPerCommit = 512;  // the store's largest transaction
constexpr double kGoal = 1.25;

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

const std::vector<std::string>& keys() {
  static const auto all = [] {
    std::vector<std::string> names;
    for (int i = 0; i < kCount; ++i) names.push_back("KEY_" + std::to_string(i));
    return names;
  }();
  return all;
}

// ---- The store.

double storeWrites(bool eachAwaited) {
  ScratchDir dir;
  engine::FakeEventLoop loop;
  auto prefs = platform::Prefs::open(dir.file());
  await(loop, prefs->ready());
  const auto start = Clock::now();
  if (eachAwaited) {
    for (int i = 0; i < kCount; ++i)
      if (!await(loop, prefs->set(keys()[i], std::int64_t{i}))) throw std::runtime_error("the store lost a write");
  } else {
    for (int i = 0; i < kCount; ++i) prefs->set(keys()[i], std::int64_t{i}).ignore();
    await(loop, prefs->flush());
  }
  return since(start);
}

// ---- Raw SQLite: the store's file settings, table and statements.

void exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
}

double rawWrites(bool eachAwaited) {
  ScratchDir dir;
  sqlite3* db = nullptr;
  sqlite3_open_v2(dir.file().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  exec(db, "PRAGMA journal_mode=WAL");
  exec(db, "PRAGMA synchronous=NORMAL");
  exec(db, "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                     SQLITE_PREPARE_PERSISTENT, &insert, nullptr);
  const int perCommit = eachAwaited ? 1 : kWritesPerCommit;

  const auto start = Clock::now();
  for (int i = 0; i < kCount; ++i) {
    if (i % perCommit == 0) exec(db, "BEGIN IMMEDIATE");
    sqlite3_bind_text(insert, 1, keys()[i].data(), static_cast<int>(keys()[i].size()), SQLITE_STATIC);
    sqlite3_bind_int(insert, 2, 1);  // the store's kind of an integer
    sqlite3_bind_int64(insert, 3, i);
    if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
    if ((i + 1) % perCommit == 0 || i + 1 == kCount) exec(db, "COMMIT");
  }
  const double seconds = since(start);

  sqlite3_finalize(insert);
  sqlite3_close(db);
  return seconds;
}

// Store and raw in turns, the order swapped every round so that neither always goes first.
void compare(const std::string& name, int rounds, const std::function<double()>& store, const std::function<double()>& raw) {
  store();
  raw();
  std::vector<double> ours, theirs, ratios;
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      ours.push_back(store());
      theirs.push_back(raw());
    } else {
      theirs.push_back(raw());
      ours.push_back(store());
    }
    ratios.push_back(ours.back() / theirs.back());
  }
  using bench_support::describeMs;
  using bench_support::spreadOf;
  const double ratio = spreadOf(ours).median / spreadOf(theirs).median;
  const auto each = spreadOf(ratios);
  fmt::print("{} ({} keys):\n  {}\n  {}\n  ratio store/raw {:.2f} (rounds {:.2f} to {:.2f}), goal <= {:.2f}: {}\n", name, kCount,
             describeMs("store", ours), describeMs("raw SQLite", theirs), ratio, each.min, each.max, kGoal,
             ratio <= kGoal ? "met" : "NOT met");
}

}  // namespace

int main() {
  compare("writes issued together, committed up to 512 at a time", 21, [] { return storeWrites(false); },
          [] { return rawWrites(false); });
  compare("writes each awaited, one commit each", 9, [] { return storeWrites(true); }, [] { return rawWrites(true); });
  return 0;
}
