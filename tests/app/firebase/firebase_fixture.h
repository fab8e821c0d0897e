/*
 * Sets up the devserver, the signed-in database clients, the flavor configuration and the stored
 * user that the app's Firebase tests share, and offers blocking helpers to read, write and wait on
 * the event loop.
 */
#pragma once

#include "app/config/flavor_config.h"
#include "app/firebase/firebase_helper.h"
#include "app/storage/local_repo.h"
#include "tests/platform/firebase/database/database_fixture.h"
#include "tests/platform/prefs/temp_home.h"

namespace app::testing {

using platform::firebase::DatabaseEvent;
using platform::firebase::testing::Json;

// A devserver, the institute's side signed in for seeding ("admin"), and student 42 signed in
// to the database and stored as the session's user, with the flavor pointing at the devserver.
class FirebaseTest : public platform::firebase::testing::DatabaseFixture {
 protected:
  void SetUp() override {
    // Closing the shared store first makes the repository open a new one instead of reusing a
    // store left open earlier.
    storage::LocalRepo::closeSharedStore();
    DatabaseFixture::SetUp();
    seed = &admin();
    student = &signedIn("42");
    FlavorConfig::resetForTesting();
    FlavorConfig values;
    // The alias is also the name of the student's Firebase app, which is how code that goes by the
    // configuration reaches this signed-in session.
    values.alias = "42";
    values.firebaseUrl = server->rootUrl() + "rtdb/";
    FlavorConfig::create(std::move(values));
    models::SignInData user;
    user.userid = "42";
    user.token = "t";
    user.name = "Asha";
    user.username = "asha42";
    wait(storage::LocalRepo().setUserData(user));
  }
  void TearDown() override {
    // Pending store writes are settled first, while the loop and the server are still running; the
    // base class is torn down last.
    wait(storage::LocalRepo::settle());
    storage::LocalRepo::closeSharedStore();
    FlavorConfig::resetForTesting();
    DatabaseFixture::TearDown();
  }

  // Declaring this overload hides the base class's wait, so the using declaration below brings
  // that one back for futures with a value.
  void wait(engine::Future<void> future) {
    EXPECT_TRUE(loop.runUntil([&] { return future.isReady(); }));
    future.get();
  }
  using DatabaseFixture::wait;

  // Reads and writes here go through the admin client, not the student's, so tests can seed and
  // inspect nodes the student may not write.
  Json at(const std::string& path) { return wait(seed->ref(path).get()).value(); }
  void put(const std::string& path, Json value) { wait(seed->ref(path).set(std::move(value))); }
  // Waits for a write this client does not wait for.
  void waitFor(const std::string& path, const Json& value) {
    EXPECT_TRUE(loop.runUntil([&] { return at(path) == value; })) << path << " is " << at(path).dump();
  }

  DatabaseEvent firstEvent(engine::Stream<DatabaseEvent> stream) {
    std::optional<DatabaseEvent> event;
    auto subscription = stream.listen([&](DatabaseEvent e) {
      // Only the first event is kept, and later ones are ignored.
      if (!event) event = std::move(e);
    });
    EXPECT_TRUE(loop.runUntil([&] { return event.has_value(); }));
    return *event;
  }
  Json firstValue(engine::Stream<DatabaseEvent> stream) { return firstEvent(std::move(stream)).snapshot.value(); }

  testing_support::TempHome home;
  platform::firebase::FirebaseDatabase* seed = nullptr;
  platform::firebase::FirebaseDatabase* student = nullptr;
};

}  // namespace app::testing
