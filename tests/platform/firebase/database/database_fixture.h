/*
 * Lets a test on one thread act as several users at once against a real server. signedIn() uses
 * the uid as the app's name as well, so users get separate apps and tokens, and a test can hold
 * two databases side by side. Futures complete through the loop, which moves when wait() or
 * failureCode() runs it.
 */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/dev_server.h"
#include "devserver/rtdb/tokens.h"
#include "engine/core/fake_event_loop.h"
#include "platform/firebase/auth/firebase_auth.h"
#include "platform/firebase/database/firebase_database.h"
#include "platform/firebase/database/listen_channel.h"

namespace platform::firebase::testing {

using Json = nlohmann::ordered_json;

// A devserver on a free port and named apps signed in to it: "admin" (the institute's side,
// for seeding) and one per student.
class DatabaseFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops apps left by an earlier test, since tests reuse names such as "u1".
    FirebaseApp::resetForTesting();
    server = std::make_unique<devserver::DevServer>();
    server->start();
  }

  void TearDown() override { server->stop(); }

  FirebaseDatabase& signedIn(const std::string& uid, bool admin = false) {
    FirebaseOptions options{.apiKey = "sample-api-key", .appId = "1:1:web:1", .projectId = "brightfen-dev"};
    auto* app = wait(FirebaseApp::initializeApp(uid, options));
    auto& auth = FirebaseAuth::instanceFor(*app);
    auth.setServiceUrl(server->rootUrl() + "identity/");
    // The custom token is issued right here from the devserver's own identity settings, then
    // exchanged at the server for a sign-in.
    const auto identity = devserver::rtdb::IdentitySettings::load(devserver::DataStore(devserver::DevServerOptions::defaultDataDir()));
    wait(auth.signInWithCustomToken(devserver::rtdb::issueCustomToken(uid, identity, admin)));
    return FirebaseDatabase::instanceFor(*app, server->rootUrl() + "rtdb/");
  }

  FirebaseDatabase& admin() { return signedIn("admin", true); }

  template <class T>
  T wait(engine::Future<T> future) {
    EXPECT_TRUE(loop.runUntil([&] { return future.isReady(); }));
    return future.get();
  }

  template <class T>
  std::string failureCode(engine::Future<T> future) {
    // Turns the outcome into one string a test can compare. A DatabaseException becomes its code;
    // another exception type passes through and fails the test.
    EXPECT_TRUE(loop.runUntil([&] { return future.isReady(); }));
    try {
      future.get();
    } catch (const DatabaseException& e) {
      return e.code();
    }
    return "succeeded";
  }

  engine::FakeEventLoop loop;
  std::unique_ptr<devserver::DevServer> server;
};

}  // namespace platform::firebase::testing
