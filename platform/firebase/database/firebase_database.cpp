/*
 * Carries the REST calls of one database and hands out the references that make them. call() gets
 * the ID token, builds the address with streamUrl(), sends the request, and either returns a Reply
 * with a parsed body or throws. Event channels use the same token and address helpers and keep a
 * raw pointer to the database, so the destructor has to stop them. Paths to remove on disconnect
 * wait in memory until goOffline() works through them.
 */
#include "platform/firebase/database/firebase_database.h"

#include <nlohmann/json.hpp>

#include "platform/firebase/auth/firebase_auth.h"
#include "platform/firebase/database/listen_channel.h"
#include "platform/http/http_client.h"
#include "platform/http/url.h"
#include "platform/text/json_depth.h"

namespace platform::firebase {

namespace {

// Paths are appended straight to the address, so it needs the final slash. This also gives an
// address written with or without it the same service slot.
std::string withSlash(std::string url) {
  if (!url.empty() && url.back() != '/') url += '/';
  return url;
}

// Each piece of the path is encoded on its own; the separators stay.
std::string encodeSegment(const std::string& path) {
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    out += percentEncode(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) return out;
    out += '/';
    start = slash + 1;
  }
}

// Translates HttpError alone; any other exception passes through unchanged. A 403 becomes
// "permission-denied", a 400 "invalid-argument", and the rest, such as a 500 or no answer at all,
// "unavailable".
[[noreturn]] void rethrowAsDatabaseError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const HttpError& e) {
    std::string message = e.what();
    // The server's own text is preferred: {"error": "Permission denied"} replaces the general HTTP
    // message.
    if (e.response() && e.response()->json && e.response()->json->is_object())
      message = e.response()->json->value("error", message);
    if (e.kind() == HttpErrorKind::Status && e.response()) {
      const int status = e.response()->status;
      if (status == 401 || status == 403) throw DatabaseException("permission-denied", message);
      if (status == 400) throw DatabaseException("invalid-argument", message);
    }
    throw DatabaseException("unavailable", message);
  }
}

}  // namespace

FirebaseDatabase& FirebaseDatabase::instanceFor(FirebaseApp& app, const std::string& databaseUrl) {
  // One instance per app and address, alive as long as the app, so references stay cheap handles.
  const std::string url = withSlash(databaseUrl);
  // Only a FirebaseDatabase may be stored under this name, because the cast below does not check
  // the type.
  auto& slot = app.serviceSlot("database " + url);
  if (!slot) slot = std::shared_ptr<FirebaseDatabase>(new FirebaseDatabase(app, url));
  return *static_cast<FirebaseDatabase*>(slot.get());
}

FirebaseDatabase::~FirebaseDatabase() { stopChannelsOf(this); }

// Going through child() normalizes the path: "/a//b/" becomes "a/b".
DatabaseReference FirebaseDatabase::ref(const std::string& path) { return DatabaseReference(this, "").child(path); }

engine::Future<std::optional<std::string>> FirebaseDatabase::idToken(bool forceRefresh) {
  return FirebaseAuth::instanceFor(app_).getIdToken(forceRefresh);
}

std::string FirebaseDatabase::streamUrl(const std::string& path, const std::string& query,
                                        const std::optional<std::string>& token) const {
  // Path "a/b", query "print=silent" and token "T" add a/b.json?print=silent&auth=T to the
  // address. Without a token there is no auth parameter and the request goes out unsigned.
  std::string url = url_ + encodeSegment(path) + ".json";
  std::string params = query;
  if (token) params += (params.empty() ? "" : "&") + std::string("auth=") + encodeSegment(*token);
  if (!params.empty()) url += "?" + params;
  return url;
}

engine::Future<FirebaseDatabase::Reply> FirebaseDatabase::call(Call call) {
  // The Call was taken by value, so it stays alive in the coroutine during this wait.
  auto token = co_await idToken(false);
  HttpRequest request{.method = static_cast<HttpMethod>(call.method), .url = streamUrl(call.path, call.query, token)};
  for (auto& header : call.headers) request.headers.push_back(header);
  if (call.body) request.body = RawBody{"application/json", *call.body};
  std::exception_ptr failure;
  HttpResponse response;
  try {
    response = co_await HttpClient::shared().send(std::move(request));
  } catch (const HttpError& e) {
    // A 412 comes back as a response only to a caller that asked for it; for others it is a
    // failure like any other status error.
    if (call.conflictIsAnswer && e.response() && e.response()->status == 412)
      response = *e.response();
    else
      failure = std::current_exception();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) rethrowAsDatabaseError(failure);
  Reply reply;
  reply.status = response.status;
  if (response.json) {
    reply.body = response.json;
  } else {
    // Depth is checked on the raw text, before a tree is built from it.
    if (!jsonNestsWithin(response.body)) throw DatabaseException("invalid-data", "the database's reply nests too deep to read");
    // Parsing is told not to throw: an empty or malformed body becomes JSON null, so the reply
    // still has a body to dereference.
    auto parsed = DbJson::parse(response.body, nullptr, false);
    reply.body = std::make_shared<const DbJson>(parsed.is_discarded() ? DbJson() : std::move(parsed));
  }
  if (auto etag = response.header("ETag")) reply.etag = std::string(*etag);
  co_return reply;
}

void FirebaseDatabase::addOnDisconnectRemoval(const std::string& path) {
  // Dropping an earlier entry first keeps each path in the list once.
  cancelOnDisconnect(path);
  removeOnDisconnect_.push_back(path);
}

void FirebaseDatabase::cancelOnDisconnect(const std::string& path) { std::erase(removeOnDisconnect_, path); }

engine::Future<void> FirebaseDatabase::goOffline() {
  // The list is emptied before the first wait, so a second call does not repeat these removals,
  // and paths registered meanwhile stay for the next one.
  auto paths = std::exchange(removeOnDisconnect_, {});
  for (const auto& path : paths) co_await ref(path).remove();
}

void OnDisconnect::remove() { db_->addOnDisconnectRemoval(path_); }
void OnDisconnect::cancel() { db_->cancelOnDisconnect(path_); }

namespace ServerValue {
// The server puts the real value in place of these objects when it writes: increment(5) sends
// {".sv": {"increment": 5}}. The separate overloads keep whole numbers from being sent as
// floating-point ones.
DbJson timestamp() { return DbJson{{".sv", "timestamp"}}; }
DbJson increment(std::int64_t by) { return DbJson{{".sv", {{"increment", by}}}}; }
DbJson increment(double by) { return DbJson{{".sv", {{"increment", by}}}}; }
}  // namespace ServerValue

}  // namespace platform::firebase
