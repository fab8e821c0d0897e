/*
 * Checks the key-value store on SQLite, from its calls down to the file. Prefs works through a
 * worker and answers with futures, so await() turns the loop until an answer is there. A read
 * takes in the writes issued before it, even those not yet committed, and a failed commit takes
 * such values back. To see what is on disk and not just in memory, tests reopen the store, change
 * the file with plain SQLite, or hold its lock from a second connection.
 */
#include "platform/prefs/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/platform/prefs/temp_home.h"

namespace {

namespace fs = std::filesystem;
using platform::PrefsError;
using platform::PrefValue;
using platform::TextList;
using platform::WriteCompletion;
using testing_support::await;

// Changes the file behind the store's back, through a connection of its own.
void execRaw(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // A store just let go of may still be closing on its worker; wait up to 5 s for its lock instead
  // of failing.
  sqlite3_busy_timeout(db, 5000);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

class PrefsTest : public ::testing::Test {
 protected:
  fs::path file() const { return file_; }
  std::shared_ptr<platform::Prefs> open() { return platform::Prefs::open(file()); }
  // Drops the handle after its writes are on disk and opens the file again.
  std::shared_ptr<platform::Prefs> reopen(std::shared_ptr<platform::Prefs> prefs) {
    await(loop_, prefs->flush());
    prefs.reset();
    return open();
  }

  // Must stay above file_, which is built from it: members are initialised in the order of their
  // declaration.
  testing_support::TempHome home_;
  engine::FakeEventLoop loop_;
  fs::path file_ = home_.dir() / "prefs.sqlite3";
};

TEST_F(PrefsTest, EveryKindReadsBackAfterReopening) {
  // The values are picked to show losses on the way. The integer is -(2^53 + 1), which a double
  // cannot hold, and the list has an empty item and one with a comma and quotes.
  const std::vector<std::pair<std::string, PrefValue>> cases = {
      {"text", std::string("héllo \"world\"")},
      {"empty text", std::string()},
      {"int", std::int64_t{-9007199254740993}},
      {"double", 2.5},
      {"bool", true},
      {"false", false},
      {"list", TextList{"a", "", "ü,\"x\""}},
      {"empty list", TextList{}},
  };
  auto prefs = open();
  for (const auto& [key, value] : cases) EXPECT_TRUE(await(loop_, prefs->set(key, value)));
  prefs = reopen(std::move(prefs));
  for (const auto& [key, value] : cases) EXPECT_EQ(await(loop_, prefs->get(key)), value) << key;
  EXPECT_EQ(await(loop_, prefs->get("never written")), std::nullopt);
}

TEST_F(PrefsTest, TypedReadsOfAnotherKindGiveNoValue) {
  auto prefs = open();
  // The answer is not needed here: the reads below are issued later and so see this write.
  prefs->set("number", std::int64_t{5}).ignore();
  EXPECT_EQ(await(loop_, prefs->getText("number")), std::nullopt);
  EXPECT_EQ(await(loop_, prefs->getBool("number")), std::nullopt);
  EXPECT_EQ(await(loop_, prefs->getInt("number")), 5);
}

// Nothing is awaited until the end: the file is still opening while all of this is issued.
TEST_F(PrefsTest, OperationsIssuedBeforeTheFileIsOpenApplyInIssueOrder) {
  auto prefs = open();
  prefs->set("a", std::string("1"), WriteCompletion::held).ignore();
  // Must give 1 although a is set to 2 before this answer is awaited: a read sees the store as it
  // was at its place in the order.
  auto firstRead = prefs->getText("a");
  prefs->set("a", std::string("2")).ignore();
  prefs->set("b", std::string("x")).ignore();
  auto secondRead = prefs->getText("a");
  prefs->remove("b").ignore();
  auto removedRead = prefs->contains("b");
  // Takes away a and what came before it, but not c, which is set afterwards.
  prefs->clear().ignore();
  prefs->set("c", std::int64_t{3}).ignore();
  auto afterClear = prefs->get("a");
  auto survivor = prefs->getInt("c");

  EXPECT_EQ(await(loop_, std::move(firstRead)), "1");
  EXPECT_EQ(await(loop_, std::move(secondRead)), "2");
  EXPECT_FALSE(await(loop_, std::move(removedRead)));
  EXPECT_EQ(await(loop_, std::move(afterClear)), std::nullopt);
  EXPECT_EQ(await(loop_, std::move(survivor)), 3);

  prefs = reopen(std::move(prefs));
  EXPECT_EQ(await(loop_, prefs->get("a")), std::nullopt);
  EXPECT_EQ(await(loop_, prefs->getInt("c")), 3);
}

TEST_F(PrefsTest, StoreFileIsPrivateAndWriteAhead) {
  auto prefs = open();
  EXPECT_TRUE(await(loop_, prefs->set("token", std::string("secret"))));
  struct stat info{};
  ASSERT_EQ(::stat(file().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // SQLite keeps new commits in this second file until they are moved to the main one, so it holds
  // the same secrets and needs the same mode.
  ASSERT_TRUE(fs::exists(file().string() + "-wal"));
  ASSERT_EQ(::stat((file().string() + "-wal").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(PrefsTest, ExistingFileIsMadePrivate) {
  std::ofstream{file()};
  fs::permissions(file(), fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  auto prefs = open();
  await(loop_, prefs->ready());
  EXPECT_EQ(fs::status(file()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// The rows inserted below fail in five ways: a list that is not JSON, a list of numbers instead of
// texts, a flag of 7, an unknown kind, and an integer row that holds text. Each must read as
// absent without harm to the good row beside them.
TEST_F(PrefsTest, RowsThatCannotBeDecodedReadAsAbsent) {
  auto prefs = open();
  EXPECT_TRUE(await(loop_, prefs->set("good", std::string("kept"))));
  prefs.reset();
  execRaw(file(),
          "INSERT INTO preferences VALUES ('list', 4, 'not json'), ('list2', 4, '[1, 2]'),"
          " ('flag', 3, 7), ('kind', 99, 'x'), ('int', 1, 'text')");
  // Opened anew, so that the reads come from the changed file and not from values in memory.
  prefs = open();
  for (const char* key : {"list", "list2", "flag", "kind", "int"})
    EXPECT_EQ(await(loop_, prefs->get(key)), std::nullopt) << key;
  EXPECT_EQ(await(loop_, prefs->getText("good")), "kept");
  // A corrupt key can be written again.
  EXPECT_TRUE(await(loop_, prefs->set("list", TextList{"fine"})));
  EXPECT_EQ(await(loop_, prefs->getTextList("list")), TextList{"fine"});
}

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A damaged file must not stop the app for good: it is kept aside and the store starts empty.
TEST_F(PrefsTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  // Two kinds of damage: a page of bytes that are no database, and a file with nothing in it.
  for (const std::string& damage : {std::string(4096, 'x'), std::string()}) {
    SCOPED_TRACE(damage.empty() ? "empty file" : "not a store");
    // A folder per case: the last case's store may still be letting go of its file on a worker.
    file_ = home_.dir() / (damage.empty() ? "empty" : "garbage") / "prefs.sqlite3";
    fs::create_directories(file_.parent_path());
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << damage;
    auto prefs = open();
    await(loop_, prefs->ready());
    ASSERT_TRUE(prefs->damagedCopy());
    // Copied out, because the store is replaced below while the path is still needed.
    const fs::path aside = *prefs->damagedCopy();
    EXPECT_EQ(aside.parent_path(), file().parent_path());
    // rfind() from position 0 gives 0 when the name starts with this text. The rest of the name is
    // left open.
    EXPECT_EQ(aside.filename().string().rfind("prefs.sqlite3.damaged-", 0), 0u) << aside;
    EXPECT_EQ(contentOf(aside), damage) << "kept as it was";
    EXPECT_TRUE(await(loop_, prefs->set("a", true)));
    prefs = reopen(std::move(prefs));
    await(loop_, prefs->ready());
    EXPECT_FALSE(prefs->damagedCopy()) << "the new file is sound";
    EXPECT_EQ(await(loop_, prefs->getBool("a")), true);
    prefs.reset();
    fs::remove(aside);
  }
}

// Another process holding the file's lock: the write fails, and reads go back to what is stored.
class LockedStore : public PrefsTest {
 protected:
  void lock() {
    ASSERT_EQ(sqlite3_open(file().c_str(), &holder_), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, before anything is written. Other connections can
    // still read but not commit, until this one rolls back or closes.
    ASSERT_EQ(sqlite3_exec(holder_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // Closing ends the open transaction and frees the lock. For a test that never called lock() the
  // pointer is null, which sqlite3_close() accepts.
  void TearDown() override { sqlite3_close(holder_); }
  sqlite3* holder_ = nullptr;
};

TEST_F(LockedStore, AFailedWriteDoesNotReadBackAsStored) {
  // A short wait, so that the writes meant to fail do so after 50 ms.
  auto prefs = platform::Prefs::open(file(), {.lockWait = std::chrono::milliseconds(50)});
  EXPECT_TRUE(await(loop_, prefs->set("name", std::string("Asha"))));
  lock();
  // A held write answers true once the value is in memory, before its commit is known. An ordinary
  // write, like the one for city below, waits for the commit and answers false.
  auto held = prefs->set("name", std::string("Ravi"), WriteCompletion::held);
  EXPECT_TRUE(await(loop_, std::move(held)));
  EXPECT_EQ(await(loop_, prefs->getText("name")), "Ravi") << "held until the commit says otherwise";
  EXPECT_FALSE(await(loop_, prefs->set("city", std::string("Pune"))));
  // The write for name was queued before the one for city, so its failure is known by now and the
  // old value is back.
  EXPECT_EQ(await(loop_, prefs->getText("name")), "Asha");
  EXPECT_EQ(await(loop_, prefs->getText("city")), std::nullopt);
}

// Failing writes of every kind, in whatever batches the worker takes them, some answered while
// others are still on their way: reads end where the file is, and the store writes again once
// the lock is let go.
TEST_F(LockedStore, FailedWritesOfEveryKindAreAllTakenBack) {
  auto prefs = platform::Prefs::open(file(), {.lockWait = std::chrono::milliseconds(50)});
  EXPECT_TRUE(await(loop_, prefs->set("name", std::string("Asha"))));
  EXPECT_TRUE(await(loop_, prefs->set("visits", std::int64_t{3})));
  lock();
  std::vector<engine::Future<bool>> saved;
  for (int round = 0; round < 600; ++round) {
    saved.push_back(prefs->set("name", std::string("Ravi")));
    saved.push_back(prefs->remove("visits"));
    prefs->set("city", std::int64_t{round}, WriteCompletion::held).ignore();
    // True in rounds 100, 300 and 500, so three clears fall among the 2,400 other writes.
    if (round % 200 == 100) saved.push_back(prefs->clear());
    prefs->set("name", TextList{"after", "clear"}, WriteCompletion::held).ignore();
  }
  // Taken without a turn of the loop, so the failed commits have not yet been taken back and the
  // last round's values show.
  EXPECT_EQ(prefs->getTextList("name").get(), (TextList{"after", "clear"})) << "held until the commits say otherwise";
  EXPECT_EQ(prefs->getInt("city").get(), 599);
  for (auto& answer : saved) EXPECT_FALSE(await(loop_, std::move(answer)));
  // The held writes gave no answer to wait for, so the flush makes sure that they too are settled
  // before the reads.
  await(loop_, prefs->flush());
  EXPECT_EQ(await(loop_, prefs->getText("name")), "Asha");
  EXPECT_EQ(await(loop_, prefs->getInt("visits")), 3);
  EXPECT_FALSE(await(loop_, prefs->contains("city")));

  // Frees the lock; from here on a write to the same store must succeed again.
  ASSERT_EQ(sqlite3_exec(holder_, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_TRUE(await(loop_, prefs->remove("visits")));
  prefs = reopen(std::move(prefs));
  EXPECT_EQ(await(loop_, prefs->getText("name")), "Asha");
  EXPECT_FALSE(await(loop_, prefs->contains("visits")));
}

TEST_F(LockedStore, TheLockIsWaitedForOncePerBatch) {
  { platform::prefs_file::PrefsFile create(file()); }
  lock();
  platform::prefs_file::PrefsFile store(file(), {.lockWait = std::chrono::milliseconds(50)});
  std::vector<platform::prefs_file::Write> writes;
  for (int i = 0; i < 20; ++i) writes.push_back(platform::prefs_file::Put{"k" + std::to_string(i), std::int64_t{i}});
  // One wait of 50 ms covers the batch. Waiting anew for each of the 20 writes would hold up the
  // worker for a full second.
  EXPECT_EQ(store.apply(writes), std::vector<bool>(20, false));
  EXPECT_EQ(store.lockWaits(), 1);
}

TEST_F(PrefsTest, AFolderThatCannotBeMadeFailsTheOpening) {
  std::ofstream(home_.dir() / "blocker") << "x";
  // open() also takes a function that finds the path. What it throws does not come out of open()
  // but from ready(), turned into a PrefsError.
  auto prefs = platform::Prefs::open([this]() -> fs::path {
    throw std::runtime_error("cannot create the folder " + (home_.dir() / "blocker").string());
  });
  EXPECT_THROW(await(loop_, prefs->ready()), PrefsError);
}

}  // namespace
