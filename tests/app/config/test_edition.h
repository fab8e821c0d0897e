/*
 * Builds the flavor configuration that tests start from, using sample settings whose service
 * addresses point at the local machine.
 */
#pragma once

#include "app/config/edition_settings.h"
#include "app/config/flavor_config.h"
#include "app/flavors/main/main_brightfen.h"

namespace app::testing {

inline EditionSettings sampleSettings() {
  EditionSettings s;
  s.apiBaseUrl = "http://127.0.0.1:1/api/";
  s.firebaseUrl = "http://127.0.0.1:1/rtdb/";
  s.testPassBaseUrl = "http://127.0.0.1:1/testpass/";
  s.websiteDomainUrl = "http://127.0.0.1:1/web/";
  s.termsAndConditionsLink = "http://127.0.0.1:1/web/terms";
  s.appId = "1234567890";
  s.authKey = "client-key";
  s.firebaseOptions = {"api-key", "1:0:ios:x", "0", "brightfen-test", "http://127.0.0.1:1/rtdb/", "bucket", "app.id"};
  return s;
}

// A fresh configuration with this edition's values, as the entry point makes it.
inline FlavorConfig& freshBrightfenConfig() {
  // The reset comes before create so that flags an earlier test changed, such as guestMode, do not
  // carry over.
  FlavorConfig::resetForTesting();
  return FlavorConfig::create(flavors::brightfenConfig(sampleSettings()));
}

}  // namespace app::testing
