// 10 000 single-key writes through the preferences store, beside raw SQLite doing the same
// writes with the same batching, durability and threads: the same file settings (WAL,
// synchronous=NORMAL), table, statements and values, committed in transactions of the same
// sizes on a pool thread and awaited from the loop, as the store's are (an app cannot commit on
// its UI thread):
//   - issued together: the store commits the burst on its worker in transactions of up to 512
//     writes; the raw side commits every 512 inserts, in one job;
//   - each awaited: one commit per write on both sides, each its own job, the next write issued
//     once the last is committed.
// Beside each pair, for scale, raw SQLite committing on the loop's own thread. Which CPU runs the
// SQL weighs more here than anything the store does: this machine's CPUs differ in speed for this
// work, and each one's speed drifts, up to twofold, in phases of seconds.
// The sides run in turns, the order rotated every round, each round on a new file, after one
// round of each that is not counted. The figures are medians of the rounds with their spread, on
// the wall and on the process's CPUs. The goal is on the wall, read on the median of the rounds'
// own ratios (store time over raw time), since the two sides of a round meet the same phase; the
// ratio of the two medians is printed beside it.
#include <fmt/core.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_clip.h"
#include "bench/support/rounds.h"
#include "engine/core/fake_event_loop.h"
#include "engine/core/worker_pool.h"
#include "platform/prefs/prefs.h"

namespace {

constexpr int kCount = 10000;
constexpr int kWritesPerCommit = 512;  // the store's largest transaction
constexpr double kGoal = 1.25;

using bench_support::Clock;
using bench_support::since;

// A side's time: on the wall, and on the process's CPUs (every thread of it), which a machine
// busy with other work disturbs less.
struct Timed {
  double wall = 0, cpu = 0;
};

class Stopwatch {
 public:
  Timed read() const { return {since(wall_), cpuNow() - cpu_}; }

 private:
  static double cpuNow() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  }
  Clock::time_point wall_ = Clock::now();
  double cpu_ = cpuNow();
};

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

Timed storeWrites(bool eachAwaited) {
  ScratchDir dir;
  engine::FakeEventLoop loop;
  auto prefs = platform::Prefs::open(dir.file());
  await(loop, prefs->ready());
  const Stopwatch stopwatch;
  if (eachAwaited) {
    for (int i = 0; i < kCount; ++i)
      if (!await(loop, prefs->set(keys()[i], std::int64_t{i}))) throw std::runtime_error("the store lost a write");
  } else {
    for (int i = 0; i < kCount; ++i) prefs->set(keys()[i], std::int64_t{i}).ignore();
    await(loop, prefs->flush());
  }
  const Timed timed = stopwatch.read();
  // The store closes its file on its worker once it is let go of, and the last connection's close
  // folds the log into the file: that must neither overlap the next side's turn nor race the
  // folder's removal. A clean close deletes the log.
  prefs.reset();
  const auto log = dir.file().string() + "-wal";
  while (std::filesystem::exists(log)) std::this_thread::sleep_for(std::chrono::microseconds(100));
  return timed;
}

// ---- Raw SQLite: the store's file settings, table and statements.

class RawFile {
 public:
  explicit RawFile(const std::filesystem::path& file) {
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    exec("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
    sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                       SQLITE_PREPARE_PERSISTENT, &insert_, nullptr);
  }
  ~RawFile() {
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
  }
  RawFile(const RawFile&) = delete;
  RawFile& operator=(const RawFile&) = delete;

  // Writes keys [from, to) in one transaction.
  void commit(int from, int to) {
    exec("BEGIN IMMEDIATE");
    for (int i = from; i < to; ++i) {
      sqlite3_bind_text(insert_, 1, keys()[i].data(), static_cast<int>(keys()[i].size()), SQLITE_STATIC);
      sqlite3_bind_int(insert_, 2, 1);  // the store's kind of an integer
      sqlite3_bind_int64(insert_, 3, i);
      if (sqlite3_step(insert_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
      sqlite3_reset(insert_);
      sqlite3_clear_bindings(insert_);
    }
    exec("COMMIT");
  }

 private:
  void exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
};

Timed rawWrites(int perCommit) {
  ScratchDir dir;
  RawFile file(dir.file());
  const Stopwatch stopwatch;
  for (int from = 0; from < kCount; from += perCommit) file.commit(from, std::min(from + perCommit, kCount));
  return stopwatch.read();
}

// The whole burst in one job on a pool thread, awaited from the loop.
Timed rawBurstOnAPoolThread() {
  ScratchDir dir;
  RawFile file(dir.file());
  engine::FakeEventLoop loop;
  const Stopwatch stopwatch;
  await(loop, engine::runOnWorker([&file] {
    for (int from = 0; from < kCount; from += kWritesPerCommit) file.commit(from, std::min(from + kWritesPerCommit, kCount));
  }));
  return stopwatch.read();
}

// Each commit its own job on a pool thread, awaited from the loop before the next is issued.
Timed rawCommitsAwaitedOnAPoolThread() {
  ScratchDir dir;
  RawFile file(dir.file());
  engine::FakeEventLoop loop;
  const Stopwatch stopwatch;
  for (int i = 0; i < kCount; ++i) await(loop, engine::runOnWorker([&file, i] { file.commit(i, i + 1); }));
  return stopwatch.read();
}

// ---- The pairing.

struct Side {
  std::string name;
  std::function<Timed()> run;
  std::vector<double> wall, cpu;
};

// The store first, its reference second, then sides shown for scale. Every side runs once per
// round; round r starts at side r mod n and goes forward on even rounds, backward on odd ones, so
// that no side always goes first or after the same one.
void compare(const std::string& name, std::size_t rounds, std::vector<Side> sides) {
  for (auto& side : sides) side.run();
  const std::size_t n = sides.size();
  for (std::size_t round = 0; round < rounds; ++round) {
    for (std::size_t step = 0; step < n; ++step) {
      auto& side = sides[round % 2 == 0 ? (round + step) % n : (round + n - step) % n];
      const Timed timed = side.run();
      side.wall.push_back(timed.wall);
      side.cpu.push_back(timed.cpu);
    }
  }
  using bench_support::describeMs;
  using bench_support::spreadOf;
  const auto median = [](const std::vector<double>& seconds) { return spreadOf(seconds).median; };
  fmt::print("{} ({} keys):\n", name, kCount);
  for (const auto& side : sides) fmt::print("  {}; {}\n", describeMs(side.name, side.wall), describeMs("CPU", side.cpu));
  const auto paired = bench_support::pairedRatios(sides[0].wall, sides[1].wall);
  fmt::print("  ratio {}/{} {:.2f}, the median of each round's own ({:.2f} to {:.2f}), goal <= {:.2f}: {}; of the medians {:.2f}; CPU {:.2f}\n",
             sides[0].name, sides[1].name, paired.median, paired.min, paired.max, kGoal, paired.median <= kGoal ? "met" : "NOT met",
             median(sides[0].wall) / median(sides[1].wall), median(sides[0].cpu) / median(sides[1].cpu));
  for (std::size_t i = 2; i < sides.size(); ++i)
    fmt::print("  for scale, {}/{} {:.2f}; CPU {:.2f}\n", sides[0].name, sides[i].name, median(sides[0].wall) / median(sides[i].wall),
               median(sides[0].cpu) / median(sides[i].cpu));
}

}  // namespace

int main() {
  compare("writes issued together, committed up to 512 at a time", 101,
          {{"store", [] { return storeWrites(false); }},
           {"raw SQLite on a pool thread", rawBurstOnAPoolThread},
           {"raw SQLite on the loop's own thread", [] { return rawWrites(kWritesPerCommit); }}});
  compare("writes each awaited, one commit each", 15,
          {{"store", [] { return storeWrites(true); }},
           {"raw SQLite on a pool thread", rawCommitsAwaitedOnAPoolThread},
           {"raw SQLite on the loop's own thread", [] { return rawWrites(1); }}});
  return 0;
}
