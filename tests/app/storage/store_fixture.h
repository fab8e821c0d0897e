#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>

#include "app/storage/local_repo.h"
#include "app/storage/local_repo_services.h"
#include "engine/core/fake_event_loop.h"
#include "platform/paths/app_paths.h"
#include "platform/prefs/prefs.h"
#include "tests/platform/prefs/temp_home.h"

namespace storage_test {

// A fresh store in a temporary data home; the store is not yet open when a test begins.
class StoreTest : public ::testing::Test {
 protected:
  StoreTest() { app::storage::LocalRepo::closeSharedStore(); }
  ~StoreTest() override {
    try {
      await(app::storage::LocalRepo::settle());
    } catch (...) {
    }
    app::storage::LocalRepo::closeSharedStore();
    app::storage::installLocalRepoServices({});
  }

  template <class T>
  T await(engine::Future<T> future) {
    return testing_support::await(loop_, std::move(future));
  }
  void await(engine::Future<void> future) { testing_support::await(loop_, std::move(future)); }
  // Lets work that callers do not wait for ("at once") finish.
  void settle() { await(app::storage::LocalRepo::settle()); }
  // As at the next start of the app.
  void restart() {
    settle();
    app::storage::LocalRepo::closeSharedStore();
  }

  std::filesystem::path storeFile() const { return platform::paths::dataDir() / "preferences.sqlite3"; }

  // What is on disk: key → the value column as text.
  std::map<std::string, std::string> rowsOnDisk() {
    settle();
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(storeFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(
        db, "SELECT key, CAST(value AS TEXT) FROM preferences",
        [](void* out, int, char** values, char**) {
          (*static_cast<std::map<std::string, std::string>*>(out))[values[0]] = values[1] ? values[1] : "";
          return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    return rows;
  }

  void execOnDisk(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
  }

  testing_support::TempHome home_;
  engine::FakeEventLoop loop_;
  app::storage::LocalRepo repo_;
};

}  // namespace storage_test
