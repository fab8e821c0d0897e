/*
 * Assembles and sends the requests of the edition's API. Each call picks a base address, gathers
 * the header set from settings, storage and review mode, then shapes address and body by request
 * type and hands the result to the shared HTTP client. request() also adds routing queries, extra
 * headers and limits; requestWithResponse() leaves these out and checks the status of a plain GET.
 * Nothing is kept between calls, so changes of session or configuration reach the next request.
 */
#include "app/api/main_network_client.h"

#include <chrono>

#include "app/api/network_exceptions.h"
#include "app/api/request_values.h"
#include "app/api/review_credentials.h"
#include "app/api/security.h"
#include "app/config/default_config.h"
#include "app/config/edition_settings.h"
#include "app/config/flavor_config.h"
#include "app/helpers/logging.h"
#include "app/main.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"
#include "platform/http/http_client.h"

namespace app {

namespace {

using models::Json;
using platform::HttpHeaders;
using platform::HttpMethod;
using platform::HttpRequest;

// An override counts as soon as it is present: an empty text gives an empty base, not the
// configured one.
std::string baseAddress(const std::optional<std::string>& newBaseUrl) {
  return newBaseUrl ? *newBaseUrl : FlavorConfig::instance().baseUrl;
}

// Anything but an object, such as null or an array, becomes {}, so the callers can add keys and
// iterate over names without checking the type again.
Json mapOrEmpty(const models::JsonValue& value) { return value.json().is_object() ? value.json() : Json::object(); }

// The linked-course and test-pass values the back-end needs to route a request.
Json augmentedQueries(const models::JsonValue& queries, const std::string& base) {
  Json copy = mapOrEmpty(queries);
  const auto& config = FlavorConfig::instance();
  // Both values are set together or not at all, and they overwrite same-named keys of the caller.
  // An empty course id counts as no linked course.
  if (config.currentLinkedCourseId && !config.currentLinkedCourseId->empty()) {
    copy["lc_app_api_url"] = config.baseUrlAlias;
    copy["linked_course_id"] = *config.currentLinkedCourseId;
  }
  // Here the caller's own client_api_url wins. The bases are compared as exact texts, so even a
  // differing trailing slash means no match.
  if (base == EditionSettings::current().testPassBaseUrl && !copy.contains("client_api_url"))
    copy["client_api_url"] = config.baseUrlAlias;
  return copy;
}

// Replaces the first entry of that name in place, keeping the order of the set, or appends a new
// one. Names are compared exactly, case included.
void setHeader(HttpHeaders& headers, const std::string& name, std::string value) {
  for (auto& [key, existing] : headers) {
    if (key == name) {
      existing = std::move(value);
      return;
    }
  }
  headers.emplace_back(name, std::move(value));
}

void removeHeader(HttpHeaders& headers, const std::string& name) {
  std::erase_if(headers, [&](const auto& entry) { return entry.first == name; });
}

// For the debug line only: a JSON object holds a name once, so of repeated headers the last value
// is shown.
Json headersJson(const HttpHeaders& headers) {
  Json json = Json::object();
  for (const auto& [name, value] : headers) json[name] = value;
  return json;
}

void logCall(const std::string& base, const std::string& path, const Json& body, const Json& query,
             const Json& extraHeaders, const std::string& tail) {
#ifdef NDEBUG
  // Release builds log nothing; skip building the line.
  (void)base, (void)path, (void)body, (void)query, (void)extraHeaders, (void)tail;
#else
  dLog("API Called => " + base + path + " \n body => " + body.dump() + " \n query => " + query.dump() +
       " \n headers => " + extraHeaders.dump() + tail);
#endif
}

// An empty map is sent as the two characters {}, not as an empty body.
platform::RawBody jsonBody(const Json& map) { return {"application/json", map.dump()}; }

// Always a multipart form, an empty one too: the back-end reads the form's content type.
platform::HttpBody formBody(const Json& map) { return toFormBody(map); }

// What the debug line puts before the path: the raw GET's path is the whole address.
std::string loggedBase(RequestType type, const std::string& base) { return type == RequestType::GET_RAW ? std::string() : base; }

}  // namespace

std::string MainNetworkClient::requestToken(std::int64_t unixMillis) {
  // The milliseconds go in as text, so the digits are quoted in the JSON that is encrypted.
  const Json token{{"timestamp", std::to_string(unixMillis)}, {"is_ios", "1"}};
  return Security::encrypt(token.dump());
}

engine::Future<HttpHeaders> MainNetworkClient::getHeaders(bool skipHeaders) {
  // The clock is read before the first co_await, so the token carries the moment the call began,
  // not the time after the storage reads.
  const auto now = engine::EventLoop::current().wallNow();
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const std::string token = requestToken(millis);
  storage::LocalRepo repo;
  std::string authorization = co_await repo.getAuth();
  std::string userId = co_await repo.getUserId();
  const std::int64_t version = co_await getAppVersion();
  // Despite its name, skipHeaders leaves no header out; it only keeps the stored session from
  // being replaced by the review credentials. Without a stored authorization there is no
  // replacement either, so a signed-out user stays signed out in review mode.
  if (!skipHeaders && DefaultConfig::inReviewMode() && !authorization.empty()) {
    ReviewCredentials review = co_await getReviewCreds();
    authorization = std::move(review.authorization);
    userId = std::move(review.userId);
  }
  co_return HttpHeaders{
      {"Auth-Key", EditionSettings::current().authKey},
      {"Client-Service", "Mirelo"},
      {"Authorization", std::move(authorization)},
      {"User-ID", std::move(userId)},
      {"ios_token", token},
      {"x-tenant-app-version", std::to_string(version)},
      {"Device-Type", "ios"},
  };
}

engine::Future<platform::HttpResponse> MainNetworkClient::request(RequestType type, std::string path,
                                                                  RequestOptions options) {
  // Base and queries are both taken before the first suspension, so a linked-course switch during
  // the storage reads cannot pair the old base with the new course's values.
  const std::string base = baseAddress(options.newBaseUrl);
  const Json queries = augmentedQueries(options.queries, base);
  HttpHeaders headers = co_await getHeaders(options.skipHeaders);
  for (const auto& [name, value] : options.extraHeaders) setHeader(headers, name, value);
  // Removal comes after the extra headers are merged, so disableAuthorization also drops an
  // Authorization the caller passed among them.
  if (options.disableAuthorization) removeHeader(headers, "Authorization");
  const Json body = mapOrEmpty(options.body);
  // Of the headers, only the caller's extra ones are logged; the set from getHeaders, with its
  // session values, is not.
  logCall(loggedBase(type, base), path, body, queries, headersJson(options.extraHeaders),
          std::string(" \n ") + (options.disableAuthorization ? "true" : "false"));

  // The GET cases below set no method and rely on the default of HttpRequest.
  HttpRequest request{.headers = std::move(headers), .limits = options.limits};
  switch (type) {
    case RequestType::GET: request.url = platform::appendQuery(base + path, toQueryPairs(queries)); break;
    case RequestType::GET_RAW: request.url = platform::appendQuery(path, toQueryPairs(queries)); break;
    case RequestType::POST:
      request.method = HttpMethod::Post;
      // A form POST takes the caller's queries as given, without the linked-course and test-pass
      // values that GET and PUT carry.
      request.url = platform::appendQuery(base + path, toQueryPairs(mapOrEmpty(options.queries)));
      request.body = formBody(body);
      break;
    case RequestType::POST_RAW:
      request.method = HttpMethod::Post;
      request.url = base + path;
      request.body = jsonBody(body);
      break;
    case RequestType::PUT:
      request.method = HttpMethod::Put;
      request.url = platform::appendQuery(base + path, toQueryPairs(queries));
      break;
  }
  co_return co_await platform::HttpClient::shared().send(std::move(request));
}

engine::Future<platform::HttpResponse> MainNetworkClient::request(RequestType type, std::string path) {
  return request(type, std::move(path), RequestOptions{});
}

engine::Future<platform::HttpResponse> MainNetworkClient::requestWithResponse(RequestType type, std::string path) {
  return requestWithResponse(type, std::move(path), ResponseRequestOptions{});
}

engine::Future<platform::HttpResponse> MainNetworkClient::requestWithResponse(RequestType type, std::string path,
                                                                              ResponseRequestOptions options) {
  const std::string base = baseAddress(options.newBaseUrl);
  HttpHeaders headers = co_await getHeaders(options.skipHeaders);
  const Json queries = mapOrEmpty(options.queries);
  const Json body = mapOrEmpty(options.body);
  logCall(loggedBase(type, base), path, body, queries, Json::object(), "");

  HttpRequest request{.headers = std::move(headers)};
  switch (type) {
    case RequestType::GET: {
      request.url = platform::appendQuery(base + path, toQueryPairs(queries));
      auto reply = co_await platform::HttpClient::shared().send(std::move(request));
      // The client already fails on statuses outside 2xx, so this catches the rest: a 204 raises
      // BadRequestException with its status text. GET_RAW has no such check and returns a 204 as
      // it is.
      if (reply.status != 200) throw BadRequestException(reply.statusText);
      co_return reply;
    }
    case RequestType::GET_RAW: request.url = platform::appendQuery(path, toQueryPairs(queries)); break;
    case RequestType::POST:
      request.method = HttpMethod::Post;
      request.url = base + path;
      request.body = formBody(body);
      break;
    case RequestType::POST_RAW:
      request.method = HttpMethod::Post;
      request.url = base + path;
      request.body = jsonBody(body);
      break;
    case RequestType::PUT:
      request.method = HttpMethod::Put;
      request.url = base + path;
      // Here a PUT carries its body as JSON and no queries, whereas request() puts the queries
      // into the address and sends no body.
      request.body = jsonBody(body);
      break;
  }
  co_return co_await platform::HttpClient::shared().send(std::move(request));
}

}  // namespace app
