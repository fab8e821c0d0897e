#pragma once

#include "app/config/flavor_config.h"
#include "platform/firebase/core/firebase_app.h"

namespace app::testing {

// The edition's database app with no server behind it, for views that open a database
// reference as they are built (the home shell makes its Chats page at start).
inline void installOfflineDatabaseApp() {
  using platform::firebase::FirebaseApp;
  const std::string& name = FlavorConfig::instance().alias;
  if (!FirebaseApp::exists(name)) FirebaseApp::initializeApp(name, {.apiKey = "k", .appId = "1:1:web:1", .projectId = "offline"}).ignore();
}

}  // namespace app::testing
