#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/config/flavor_config.h"
#include "app/models/auth/sign_in_data.h"
#include "app/storage/local_repo.h"
#include "devserver/dev_server.h"
#include "devserver/rtdb/tokens.h"
#include "platform/firebase/auth/firebase_auth.h"
#include "platform/firebase/database/firebase_database.h"

namespace app::testing {

// The edition's database app signed in to the devserver's database as the student `uid` (also
// the stored user, "Asha"), as the session's sign-in leaves it. `runUntil` turns whichever loop
// the test runs on until a condition holds.
inline void signInToTheDatabase(const std::function<bool(std::function<bool()>)>& runUntil, devserver::DevServer& server,
                                const std::string& uid) {
  using namespace platform::firebase;
  auto wait = [&runUntil](auto future) {
    EXPECT_TRUE(runUntil([&] { return future.isReady(); }));
    return future.get();
  };
  FirebaseApp::resetForTesting();
  FirebaseOptions options{.apiKey = "sample-api-key", .appId = "1:1:web:1", .projectId = "brightfen-dev"};
  auto* app = wait(FirebaseApp::initializeApp(FlavorConfig::instance().alias, options));
  auto& auth = FirebaseAuth::instanceFor(*app);
  auth.setServiceUrl(server.rootUrl() + "identity/");
  const auto identity = devserver::rtdb::IdentitySettings::load(devserver::DataStore(devserver::DevServerOptions::defaultDataDir()));
  wait(auth.signInWithCustomToken(devserver::rtdb::issueCustomToken(uid, identity, false)));
  FlavorConfig::instance().firebaseUrl = server.rootUrl() + "rtdb/";
  models::SignInData user;
  user.userid = uid;
  user.name = "Asha";
  wait(storage::LocalRepo().setUserData(user));
}

}  // namespace app::testing
