/*
 * Checks that writes survive the end of the process that made them, using helper programs started
 * with fork and exec. In the first test the helper reports each committed write through a pipe and
 * is killed part of the way; in the second it drops its store with writes still queued and exits
 * by itself. The parent waits for the child to end, then opens the same file and compares the
 * values, which follow from the index: key-1499 holds 10493.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/prefs/prefs.h"
#include "tests/platform/prefs/temp_home.h"

namespace {

constexpr int kWrites = 10000;
// Far below kWrites, so that the kill lands while the helper still has thousands of writes to go.
constexpr std::size_t kKillAfter = 1500;

std::string integrityOf(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  // Stays as it is when the file cannot be opened or the check gives no row, so the comparison
  // with ok fails.
  std::string result = "no answer";
  sqlite3_exec(
      db, "PRAGMA integrity_check",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] ? values[0] : "null";
        // Zero tells SQLite to go on; another value would end the query as aborted.
        return 0;
      },
      &result, nullptr);
  sqlite3_close(db);
  return result;
}

// A writer killed in the middle of its writes leaves a store that opens and holds every write
// that it had seen committed.
TEST(PrefsCrash, KilledWriterLeavesEveryCommittedWrite) {
  testing_support::TempHome home;
  const auto file = home.dir() / "prefs.sqlite3";
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);

  // Only async-signal-safe calls between fork and exec: the texts are made before.
  const std::string count = std::to_string(kWrites), fd = std::to_string(pipeFds[1]);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    ::execl(PREFS_CRASH_WRITER, PREFS_CRASH_WRITER, file.c_str(), count.c_str(), fd.c_str(), nullptr);
    ::_exit(127);
  }
  ::close(pipeFds[1]);

  std::vector<std::int32_t> committed;
  std::int32_t index;
  bool killed = false;
  // Ends when the last write end of the pipe is closed. That is why the parent closed its own copy
  // above: with it open, this read would wait for ever after the child's death.
  while (::read(pipeFds[0], &index, sizeof index) == sizeof index) {
    committed.push_back(index);
    // Reading goes on after the kill, because indexes already in the pipe stand for committed
    // writes as well. So the count can end above 1500.
    if (!killed && committed.size() == kKillAfter) {
      ::kill(child, SIGKILL);
      killed = true;
    }
  }
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer must die mid-way, status " << status;
  ASSERT_LT(committed.size(), static_cast<std::size_t>(kWrites));
  ASSERT_GE(committed.size(), kKillAfter);

  EXPECT_EQ(integrityOf(file), "ok");
  engine::FakeEventLoop loop;
  auto prefs = platform::Prefs::open(file);
  testing_support::await(loop, prefs->ready());
  for (std::int32_t i : committed) {
    auto value = testing_support::await(loop, prefs->getInt("key-" + std::to_string(i)));
    ASSERT_EQ(value, std::int64_t{i} * 7) << "committed write " << i << " is lost";
  }
}

// A store let go of with writes still on its worker's queue, in a process that ends right after:
// every write reaches the file.
TEST(PrefsExit, WritesOnTheirWayWhenTheStoreGoesAreKept) {
  testing_support::TempHome home;
  const auto file = home.dir() / "prefs.sqlite3";
  constexpr int kHeld = 3000;
  const std::string count = std::to_string(kHeld);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::execl(PREFS_DROP_WRITER, PREFS_DROP_WRITER, file.c_str(), count.c_str(), nullptr);
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A helper that could not be started ends with 127, one with wrong arguments with 2.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

  engine::FakeEventLoop loop;
  auto prefs = platform::Prefs::open(file);
  // The helper reports nothing here; since it ended normally, the whole range must be in the file.
  for (std::int32_t i = 0; i < kHeld; ++i) {
    auto value = testing_support::await(loop, prefs->getInt("key-" + std::to_string(i)));
    ASSERT_EQ(value, std::int64_t{i} * 7) << "write " << i << " is lost";
  }
}

}  // namespace
