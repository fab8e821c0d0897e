#pragma once

#include <optional>
#include <string>

#include "engine/core/future.h"
#include "platform/firebase/core/firebase_app.h"

namespace platform::firebase {

// Topic subscriptions of this installation, kept by the messaging service's topic registry.
// Arriving messages are not handled on this platform.
class FirebaseMessaging {
 public:
  static FirebaseMessaging& instanceFor(FirebaseApp& app);

  // The registry's base ("https://iid.googleapis.com/" by default; the devserver serves
  // "messaging/"; the edition's settings name it).
  void setServiceUrl(std::string url) { serviceUrl_ = std::move(url); }

  // The installation token, registered on first use and kept for the run.
  engine::Future<std::optional<std::string>> getToken();
  // Fail with std::invalid_argument for a name outside the topic alphabet, HttpError otherwise.
  engine::Future<void> subscribeToTopic(std::string topic);
  engine::Future<void> unsubscribeFromTopic(std::string topic);

 private:
  explicit FirebaseMessaging(FirebaseApp& app) : app_(app) {}
  engine::Future<void> change(std::string topic, bool add);

  FirebaseApp& app_;
  std::string serviceUrl_ = "https://iid.googleapis.com/";
  std::optional<std::string> token_;
};

}  // namespace platform::firebase
