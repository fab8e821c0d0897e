#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/future.h"
#include "platform/firebase/core/firebase_app.h"

namespace platform::firebase {

struct FirebaseUser {
  std::string uid;
  bool operator==(const FirebaseUser&) const = default;
};

// The identity service refused a token (its message, e.g. "INVALID_CUSTOM_TOKEN").
class FirebaseAuthException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Sign-in of one app with a custom token that the back-end issued, exchanged over the identity
// service's REST interface for an ID token (sent with every database request) and a refresh
// token (used when the ID token nears its end).
class FirebaseAuth {
 public:
  static FirebaseAuth& instanceFor(FirebaseApp& app);

  // The identity service's base ("https://identitytoolkit.googleapis.com/" by default).
  void setServiceUrl(std::string url) { serviceUrl_ = std::move(url); }

  engine::Future<FirebaseUser> signInWithCustomToken(std::string token);
  const std::optional<FirebaseUser>& currentUser() const { return user_; }
  // The ID token, refreshed first when it is within five minutes of its end (or always, when
  // forced); none when signed out.
  engine::Future<std::optional<std::string>> getIdToken(bool forceRefresh = false);
  void signOut();

 private:
  explicit FirebaseAuth(FirebaseApp& app) : app_(app) {}
  engine::Future<void> refresh();

  FirebaseApp& app_;
  std::string serviceUrl_ = "https://identitytoolkit.googleapis.com/";
  std::optional<FirebaseUser> user_;
  std::string idToken_;
  std::string refreshToken_;
  std::chrono::system_clock::time_point expires_{};
  std::uint64_t session_ = 0;  // bumped by each sign-in and sign-out, so late answers are dropped
};

}  // namespace platform::firebase
