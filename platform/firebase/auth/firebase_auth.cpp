/*
 * Trades a custom token for an ID token and a refresh token over HTTP, keeps both in memory and
 * hands out the ID token, renewing it when it nears its end. The requests are coroutines, so a
 * sign-in or sign-out can happen while one waits. Each therefore remembers session_ from its start
 * and stores its answer only if the number is still the same. Refused requests pass through
 * rethrowRefusal().
 */
#include "platform/firebase/auth/firebase_auth.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/http/http_client.h"
#include "platform/http/url.h"

namespace platform::firebase {

namespace {

using Json = nlohmann::ordered_json;

// The service's own message for a refused request ({"error": {"message": ...}}).
[[noreturn]] void rethrowRefusal(std::exception_ptr error) {
  // An exception_ptr has to be thrown again to learn its type. An HttpError whose JSON body
  // carries a message becomes a FirebaseAuthException; everything else goes on unchanged.
  try {
    std::rethrow_exception(error);
  } catch (const HttpError& e) {
    if (e.response() && e.response()->json && e.response()->json->is_object()) {
      const Json& body = *e.response()->json;
      if (body.contains("error") && body["error"].is_object() && body["error"].value("message", Json()).is_string())
        throw FirebaseAuthException(body["error"]["message"].get<std::string>());
    }
    throw;
  }
}

// The service may send the seconds as text or as a number: "3600" and 3600 both give an hour, as
// does a missing key.
std::chrono::seconds lifetime(const Json& body, const char* key) {
  const Json value = body.value(key, Json("3600"));
  if (value.is_string()) return std::chrono::seconds(std::stoll(value.get<std::string>()));
  return std::chrono::seconds(value.is_number_integer() ? value.get<long long>() : 3600);
}

}  // namespace

FirebaseAuth& FirebaseAuth::instanceFor(FirebaseApp& app) {
  auto& slot = app.serviceSlot("auth");
  // The constructor is private, so make_shared could not call it. The slot's shared_ptr<void>
  // still destroys the object as a FirebaseAuth.
  if (!slot) slot = std::shared_ptr<FirebaseAuth>(new FirebaseAuth(app));
  return *static_cast<FirebaseAuth*>(slot.get());
}

engine::Future<FirebaseUser> FirebaseAuth::signInWithCustomToken(std::string token) {
  // Counted up before the request is sent, so a newer sign-in also makes this one stale. If this
  // one takes 5 and a sign-out makes it 6, the answer is dropped below.
  const std::uint64_t session = ++session_;
  HttpRequest request{.method = HttpMethod::Post,
                      .url = serviceUrl_ + "v1/accounts:signInWithCustomToken?key=" + percentEncode(app_.options().apiKey),
                      .body = RawBody{"application/json", Json{{"token", token}, {"returnSecureToken", true}}.dump()}};
  HttpResponse reply;
  std::exception_ptr failure;
  try {
    reply = co_await HttpClient::shared().send(std::move(request));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) rethrowRefusal(failure);
  if (!reply.json || !reply.json->is_object() || !reply.json->value("idToken", Json()).is_string())
    throw FirebaseAuthException("the identity service answered without an ID token");
  const Json& body = *reply.json;
  // Must come before the fields are written, or a late answer would sign the user in again after
  // signOut().
  if (session != session_) throw FirebaseAuthException("signed out while signing in");
  idToken_ = body["idToken"].get<std::string>();
  refreshToken_ = body.value("refreshToken", "");
  // Counted from the answer's arrival. With "3600", getIdToken() starts refreshing after 55
  // minutes.
  expires_ = std::chrono::system_clock::now() + lifetime(body, "expiresIn");
  // The uid is a claim of the token; the service also names it as localId.
  user_ = FirebaseUser{body.value("localId", "")};
  co_return *user_;
}

engine::Future<std::optional<std::string>> FirebaseAuth::getIdToken(bool forceRefresh) {
  if (!user_) co_return std::nullopt;
  if (forceRefresh || std::chrono::system_clock::now() + std::chrono::minutes(5) >= expires_) co_await refresh();
  // signOut() may have run during the refresh; without this second look the caller would get an
  // empty string as a token.
  if (!user_) co_return std::nullopt;
  co_return idToken_;
}

engine::Future<void> FirebaseAuth::refresh() {
  // Only read, not counted up: a refresh belongs to the running session.
  const std::uint64_t session = session_;
  HttpRequest request{.method = HttpMethod::Post,
                      .url = serviceUrl_ + "v1/token?key=" + percentEncode(app_.options().apiKey),
                      .body = RawBody{"application/x-www-form-urlencoded",
                                      "grant_type=refresh_token&refresh_token=" + percentEncode(refreshToken_)}};
  HttpResponse reply;
  std::exception_ptr failure;
  try {
    reply = co_await HttpClient::shared().send(std::move(request));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) rethrowRefusal(failure);
  // Not an error here: getIdToken() looks at the state again after the wait.
  if (session != session_) co_return;
  if (!reply.json || !reply.json->is_object() || !reply.json->value("id_token", Json()).is_string())
    throw FirebaseAuthException("the identity service answered without an ID token");
  // This endpoint spells its fields with underscores, unlike the sign-in reply.
  idToken_ = (*reply.json)["id_token"].get<std::string>();
  // A reply without a new refresh token leaves the old one in use.
  refreshToken_ = reply.json->value("refresh_token", refreshToken_);
  expires_ = std::chrono::system_clock::now() + lifetime(*reply.json, "expires_in");
}

void FirebaseAuth::signOut() {
  // Makes the answers of requests still under way stale. expires_ can stay, as getIdToken() looks
  // at user_ first.
  ++session_;
  user_.reset();
  idToken_.clear();
  refreshToken_.clear();
}

}  // namespace platform::firebase
