#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/helpers/session_rules.h"
#include "engine/core/future.h"
#include "engine/core/stream.h"

namespace app {

// The session's Firebase services over our own clients. The custom-token sign-in belongs to the
// default app; the edition's app is signed in with the same token, because the realtime
// features reach the database through it and the database serves signed-in clients only. The
// login record is written through the edition's app and watched through the default app, in
// the database at the flavor's current firebaseUrl. Both apps use the edition's options.
//
// Sign-in is kept in memory for the run, so a write or a watch first signs in with a custom
// token of the stored session when no user is signed in yet. Made with std::make_shared: a
// watch keeps its services alive.
class RealtimeSessionFirebase : public SessionFirebase,
                                public std::enable_shared_from_this<RealtimeSessionFirebase> {
 public:
  static constexpr const char* kDefaultAppName = "[DEFAULT]";

  // The two apps a desktop signs in; a test runs a second desktop in one process under other names.
  struct Apps {
    std::string defaultApp;
    std::optional<std::string> editionApp;  // the flavor's alias when none
  };
  using CustomTokenSource = std::function<engine::Future<std::string>()>;

  // `customToken` defaults to the back-end's token for the stored session.
  RealtimeSessionFirebase();
  explicit RealtimeSessionFirebase(Apps apps, CustomTokenSource customToken = {});

  engine::Future<bool> hasSignedInUser() override;
  engine::Future<void> signInWithCustomToken(std::string token) override;
  engine::Future<void> signOut() override;
  engine::Future<void> setLoginRecord(std::string userId, std::string value) override;
  engine::Stream<std::optional<std::string>> loginRecord(std::string userId) override;

 private:
  struct RecordRelay;

  engine::Future<void> ensureSignedIn();
  engine::Future<void> watch(std::shared_ptr<RecordRelay> relay, std::string userId);
  std::string editionAppName() const;

  Apps apps_;
  CustomTokenSource customToken_;
  // The sign-in under way: a second one would void its answer, so later callers wait for it.
  std::optional<engine::Completer<void>> signingIn_;
};

}  // namespace app
