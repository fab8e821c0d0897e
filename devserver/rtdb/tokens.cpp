/*
 * Issues and verifies signed tokens that need no server-side record. issueToken turns the claims
 * into JSON, base64url-encodes it and signs the encoded text; verifyToken signs that same text
 * again and compares before it decodes anything, then checks kind, uid and expiry. Both must use
 * the same tokenSecret, so changing it invalidates every token already handed out.
 */
#include "devserver/rtdb/tokens.h"

#include <nettle/base64.h>
#include <nettle/hmac.h>

#include <nlohmann/json.hpp>

namespace devserver::rtdb {

namespace {

using Json = nlohmann::json;

// These names are written into the signed payload as "typ" and compared again in verifyToken, so
// renaming one makes issued tokens of that kind fail.
const char* kindName(TokenKind kind) {
  switch (kind) {
    case TokenKind::Custom: return "custom";
    case TokenKind::Id: return "id";
    case TokenKind::Refresh: return "refresh";
  }
  return "";
}

// The padding is dropped: 4 bytes encode to 8 characters ending in "==", of which 6 remain.
std::string base64url(const std::string& bytes) {
  std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  base64_encode_raw(reinterpret_cast<char*>(out.data()), bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
  for (auto& c : out) c = c == '+' ? '-' : (c == '/' ? '_' : c);
  while (!out.empty() && out.back() == '=') out.pop_back();
  return out;
}

// Reverses base64url: the stripped "=" are put back up to a multiple of 4 (6 characters become 8),
// because the decoder's final check needs complete groups. Malformed text gives nullopt.
std::optional<std::string> unbase64url(std::string text) {
  for (auto& c : text) c = c == '-' ? '+' : (c == '_' ? '/' : c);
  while (text.size() % 4) text += '=';
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
  size_t length = out.size();
  if (!base64_decode_update(&ctx, &length, reinterpret_cast<uint8_t*>(out.data()), text.size(), text.data()) ||
      !base64_decode_final(&ctx))
    return std::nullopt;
  // The buffer was sized for the largest possible result; length now holds the bytes really
  // decoded.
  out.resize(length);
  return out;
}

std::string sign(const std::string& payload, const std::string& secret) {
  hmac_sha256_ctx ctx;
  hmac_sha256_set_key(&ctx, secret.size(), reinterpret_cast<const uint8_t*>(secret.data()));
  hmac_sha256_update(&ctx, payload.size(), reinterpret_cast<const uint8_t*>(payload.data()));
  uint8_t digest[SHA256_DIGEST_SIZE];
  hmac_sha256_digest(&ctx, sizeof digest, digest);
  // Every request is verified: hex by table, not by formatting each byte.
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex(2 * sizeof digest, '\0');
  for (std::size_t i = 0; i < sizeof digest; ++i) {
    // High half first, so the byte 0xa7 becomes "a7" and the 32-byte digest 64 characters.
    hex[2 * i] = kDigits[digest[i] >> 4];
    hex[2 * i + 1] = kDigits[digest[i] & 0xf];
  }
  return hex;
}

// Differences are gathered over the whole text instead of stopping at the first, so the time taken
// does not tell where a mismatch lies.
bool sameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

IdentitySettings IdentitySettings::load(const DataStore& data) {
  IdentitySettings settings;
  auto file = data.read("identity");
  // The secret has no default, unlike the lifetime below, which falls back to 3600 seconds.
  if (!file || !file->contains("tokenSecret")) throw std::runtime_error("devserver: data/identity.json lacks tokenSecret");
  settings.tokenSecret = (*file)["tokenSecret"].get<std::string>();
  settings.idTokenLifetime = std::chrono::seconds(file->value("idTokenLifetimeSeconds", 3600));
  return settings;
}

std::string issueToken(TokenKind kind, const TokenClaims& claims, const IdentitySettings& settings) {
  const auto exp = std::chrono::duration_cast<std::chrono::milliseconds>(claims.expires.time_since_epoch()).count();
  const std::string payload =
      base64url(Json{{"typ", kindName(kind)}, {"uid", claims.uid}, {"admin", claims.admin}, {"exp", exp}}.dump());
  return "bf1." + payload + "." + sign(payload, settings.tokenSecret);
}

std::optional<TokenClaims> verifyToken(TokenKind kind, const std::string& token, const IdentitySettings& settings) {
  if (token.rfind("bf1.", 0) != 0) return std::nullopt;
  // The search starts after the 4-character prefix; the base64url alphabet has no dot, so the next
  // one ends the payload.
  const auto dot = token.find('.', 4);
  if (dot == std::string::npos) return std::nullopt;
  const std::string payload = token.substr(4, dot - 4);
  if (!sameText(token.substr(dot + 1), sign(payload, settings.tokenSecret))) return std::nullopt;
  auto text = unbase64url(payload);
  if (!text) return std::nullopt;
  // With exceptions off, bad JSON gives a discarded value, which the is_object test below turns
  // away.
  auto json = Json::parse(*text, nullptr, false);
  if (!json.is_object() || json.value("typ", "") != kindName(kind)) return std::nullopt;
  TokenClaims claims;
  claims.uid = json.value("uid", "");
  claims.admin = json.value("admin", false);
  claims.expires = std::chrono::system_clock::time_point(std::chrono::milliseconds(json.value("exp", std::int64_t{0})));
  // A missing "exp" was read as 0, the epoch, and so counts as expired; so does a token expiring
  // at this very moment.
  if (claims.uid.empty() || claims.expires <= std::chrono::system_clock::now()) return std::nullopt;
  return claims;
}

std::string issueCustomToken(const std::string& uid, const IdentitySettings& settings, bool admin) {
  return issueToken(TokenKind::Custom, {uid, admin, std::chrono::system_clock::now() + std::chrono::hours(1)}, settings);
}

}  // namespace devserver::rtdb
