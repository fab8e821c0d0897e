#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "devserver/data_store.h"

namespace devserver::rtdb {

// The identity service's signing secret and token lifetime (data/identity.json).
struct IdentitySettings {
  std::string tokenSecret;
  std::chrono::seconds idTokenLifetime{3600};

  static IdentitySettings load(const DataStore& data);
};

enum class TokenKind { Custom, Id, Refresh };

struct TokenClaims {
  std::string uid;
  bool admin = false;  // the institute's side: writes anywhere
  std::chrono::system_clock::time_point expires;
};

// Tokens are "bf1.<payload>.<HMAC-SHA256>": what the back-end signs, the identity service and
// the database verify without keeping state.
std::string issueToken(TokenKind kind, const TokenClaims& claims, const IdentitySettings& settings);
// The claims of a well-signed token of that kind that has not expired.
std::optional<TokenClaims> verifyToken(TokenKind kind, const std::string& token, const IdentitySettings& settings);

// What the API hands out at sign-in: a custom token for `uid`, valid for an hour.
std::string issueCustomToken(const std::string& uid, const IdentitySettings& settings, bool admin = false);

}  // namespace devserver::rtdb
