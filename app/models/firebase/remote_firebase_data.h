#pragma once

#include <cstdint>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// The realtime-database details of a linked institute. The reply carries the institute's whole
// client configuration; the app keeps the database address and the key.
struct RemoteFirebaseData {
  std::string databaseURL;
  std::string key;

  // Strict: every key of the configuration must be a text (JsonReadError otherwise).
  static RemoteFirebaseData fromJson(const Json& map);

  bool operator==(const RemoteFirebaseData&) const = default;
};

// The reply of get/get_client_firebase_details; all four keys required with these types.
struct FirebaseDetailsResponseModel {
  std::int64_t status = 0;
  std::string msg;
  RemoteFirebaseData data;
  std::string message;

  static FirebaseDetailsResponseModel fromJson(const Json& map);

  bool operator==(const FirebaseDetailsResponseModel&) const = default;
};

}  // namespace app::models
