#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/future.h"

namespace platform::firebase {

struct FirebaseOptions {
  std::string apiKey;
  std::string appId;
  std::string messagingSenderId;
  std::string projectId;
  std::string databaseURL;
  std::string storageBucket;
  std::string iosBundleId;

  bool operator==(const FirebaseOptions&) const = default;
};

// A named app with its options; the service clients (database, auth, messaging) open their
// connections through it.
class FirebaseApp {
 public:
  const std::string& name() const { return name_; }
  const FirebaseOptions& options() const { return options_; }

  // Creates the app of that name, or returns the existing one when its options are the same.
  // Fails with std::invalid_argument when the name is empty, the options lack a project or an
  // app id, or an app of that name exists with other options.
  static engine::Future<FirebaseApp*> initializeApp(std::string name, FirebaseOptions options);
  // The app of that name; throws std::out_of_range when none was initialised.
  static FirebaseApp& app(const std::string& name);
  static bool exists(const std::string& name);
  static std::vector<std::string> appNames();
  // Forgets every app, and with them their service clients (tests).
  static void resetForTesting();

  // The slot of one service client of this app ("auth", "messaging", "database <url>"). Clients
  // live and die with their app, so no client outlives it holding a dangling app.
  std::shared_ptr<void>& serviceSlot(const std::string& service) { return services_[service]; }

 private:
  FirebaseApp(std::string name, FirebaseOptions options) : name_(std::move(name)), options_(std::move(options)) {}

  std::string name_;
  FirebaseOptions options_;
  std::map<std::string, std::shared_ptr<void>> services_;
};

}  // namespace platform::firebase
