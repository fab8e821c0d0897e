/*
 * Stands in for an identity service with two exchanges: a custom token for an ID and refresh token
 * pair, and a refresh token for a new pair. Both check the key, then the input, then the token,
 * and stop at the first failure with a 400. The claims of the verified token go into the new pair,
 * so user id and admin flag carry over from one exchange to the next. The handlers keep no
 * sessions; what they need comes from the token.
 */
#include <nlohmann/json.hpp>

#include "devserver/rtdb/tokens.h"
#include "devserver/routes/routes.h"

namespace devserver {

namespace {

using Json = nlohmann::json;
using namespace rtdb;

// Wraps the message as {"error": {"code": 400, "message": ...}}. Clients tell the failures apart
// by the message, since the code is the same for them all.
void fail(httplib::Response& res, const std::string& message) {
  res.status = 400;
  res.set_content(Json{{"error", {{"code", 400}, {"message", message}}}}.dump(), "application/json");
}

struct Issued {
  std::string idToken, refreshToken;
};

Issued issue(const TokenClaims& from, const IdentitySettings& settings) {
  // One reading of the clock serves both tokens, so their lifetimes start at the same moment. The
  // ID token's comes from the settings, the refresh token's is 24 * 30 = 720 hours.
  const auto now = std::chrono::system_clock::now();
  return {issueToken(TokenKind::Id, {from.uid, from.admin, now + settings.idTokenLifetime}, settings),
          issueToken(TokenKind::Refresh, {from.uid, from.admin, now + std::chrono::hours(24 * 30)}, settings)};
}

}  // namespace

void addIdentityRoutes(RouteContext& context) {
  // Loaded once at registration. The handlers outlive this function, so they share ownership of
  // the settings.
  auto settings = std::make_shared<IdentitySettings>(IdentitySettings::load(context.data));
  // The custom-token exchange of the identity service.
  context.server.Post("/identity/v1/accounts:signInWithCustomToken", [settings](const httplib::Request& req, httplib::Response& res) {
    if (req.get_param_value("key").empty()) return fail(res, "API key not valid. Please pass a valid API key.");
    // Parsing does not throw here; a malformed body fails the is_object test and is reported as a
    // missing token.
    auto body = Json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("token") || !body["token"].is_string()) return fail(res, "MISSING_CUSTOM_TOKEN");
    auto claims = verifyToken(TokenKind::Custom, body["token"].get<std::string>(), *settings);
    if (!claims) return fail(res, "INVALID_CUSTOM_TOKEN");
    auto issued = issue(*claims, *settings);
    res.set_content(Json{{"kind", "identitytoolkit#VerifyCustomTokenResponse"},
                         {"idToken", issued.idToken},
                         {"refreshToken", issued.refreshToken},
                         {"expiresIn", std::to_string(settings->idTokenLifetime.count())},
                         {"localId", claims->uid},
                         {"isNewUser", false}}
                        .dump(),
                    "application/json");
  });
  // Refreshing the ID token (form-encoded, as the secure-token service takes it).
  context.server.Post("/identity/v1/token", [settings](const httplib::Request& req, httplib::Response& res) {
    if (req.get_param_value("key").empty()) return fail(res, "API key not valid. Please pass a valid API key.");
    httplib::Params form;
    // The body is parsed directly, so the fields are found whatever Content-Type the client sent.
    httplib::detail::parse_query_text(req.body, form);
    auto grant = form.find("grant_type");
    auto token = form.find("refresh_token");
    if (grant == form.end() || grant->second != "refresh_token") return fail(res, "INVALID_GRANT_TYPE");
    if (token == form.end()) return fail(res, "MISSING_REFRESH_TOKEN");
    auto claims = verifyToken(TokenKind::Refresh, token->second, *settings);
    if (!claims) return fail(res, "INVALID_REFRESH_TOKEN");
    auto issued = issue(*claims, *settings);
    // This exchange names its fields in snake_case, unlike the camelCase of the sign-in reply. The
    // refresh token is a new one, with a fresh 30 days.
    res.set_content(Json{{"expires_in", std::to_string(settings->idTokenLifetime.count())},
                         {"token_type", "Bearer"},
                         {"refresh_token", issued.refreshToken},
                         {"id_token", issued.idToken},
                         {"user_id", claims->uid}}
                        .dump(),
                    "application/json");
  });
}

}  // namespace devserver
