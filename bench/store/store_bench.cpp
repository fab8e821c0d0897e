// 10 000 single-key writes and reads through the preferences store, next to raw SQLite inserts
// into the same kind of table (WAL, synchronous=NORMAL), all in one run. Each benchmark reports
// its rate as writes_per_second (or reads_per_second).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/fake_event_loop.h"
#include "platform/prefs/prefs.h"

namespace {

constexpr int kCount = 10000;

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

std::vector<std::string> keys() {
  std::vector<std::string> all;
  for (int i = 0; i < kCount; ++i) all.push_back("KEY_" + std::to_string(i));
  return all;
}

void rate(benchmark::State& state, const char* name) {
  state.counters[name] = benchmark::Counter(static_cast<double>(kCount) * state.iterations(), benchmark::Counter::kIsRate);
}

// How the app writes: issued one after another without waiting, then waited for on disk.
void StoreWritesIssuedTogether(benchmark::State& state) {
  const auto names = keys();
  for (auto _ : state) {
    state.PauseTiming();
    ScratchDir dir;
    engine::FakeEventLoop loop;
    auto prefs = platform::Prefs::open(dir.file());
    await(loop, prefs->ready());
    state.ResumeTiming();
    for (int i = 0; i < kCount; ++i) prefs->set(names[i], std::int64_t{i}).ignore();
    await(loop, prefs->flush());
  }
  rate(state, "writes_per_second");
}

// Each write waited for on disk before the next is issued: one commit per write.
void StoreWritesEachSaved(benchmark::State& state) {
  const auto names = keys();
  for (auto _ : state) {
    state.PauseTiming();
    ScratchDir dir;
    engine::FakeEventLoop loop;
    auto prefs = platform::Prefs::open(dir.file());
    await(loop, prefs->ready());
    state.ResumeTiming();
    for (int i = 0; i < kCount; ++i) benchmark::DoNotOptimize(await(loop, prefs->set(names[i], std::int64_t{i})));
  }
  rate(state, "writes_per_second");
}

void StoreReads(benchmark::State& state) {
  const auto names = keys();
  ScratchDir dir;
  engine::FakeEventLoop loop;
  auto prefs = platform::Prefs::open(dir.file());
  for (int i = 0; i < kCount; ++i) prefs->set(names[i], std::int64_t{i}).ignore();
  await(loop, prefs->flush());
  for (auto _ : state)
    for (int i = 0; i < kCount; ++i) benchmark::DoNotOptimize(await(loop, prefs->getInt(names[i])));
  rate(state, "reads_per_second");
}

sqlite3* openRaw(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                   "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  return db;
}

void insertAll(sqlite3* db, const std::vector<std::string>& names, bool oneTransaction) {
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO preferences VALUES (?1, 1, ?2)", -1, &insert, nullptr);
  if (oneTransaction) sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (int i = 0; i < kCount; ++i) {
    sqlite3_bind_text(insert, 1, names[i].data(), static_cast<int>(names[i].size()), SQLITE_STATIC);
    sqlite3_bind_int64(insert, 2, i);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  if (oneTransaction) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_finalize(insert);
}

template <bool kOneTransaction>
void RawSqliteInserts(benchmark::State& state) {
  const auto names = keys();
  for (auto _ : state) {
    state.PauseTiming();
    ScratchDir dir;
    sqlite3* db = openRaw(dir.file());
    state.ResumeTiming();
    insertAll(db, names, kOneTransaction);
    state.PauseTiming();
    sqlite3_close(db);
    state.ResumeTiming();
  }
  rate(state, "writes_per_second");
}

BENCHMARK(StoreWritesIssuedTogether)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(StoreWritesEachSaved)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(StoreReads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(RawSqliteInserts<false>)->Name("RawSqliteInsertsEachCommitted")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(RawSqliteInserts<true>)->Name("RawSqliteInsertsOneTransaction")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
