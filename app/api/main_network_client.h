#pragma once

#include <optional>
#include <string>

#include "app/api/request_type.h"
#include "app/models/json_read.h"
#include "engine/core/future.h"
#include "platform/http/http_client.h"

namespace app {

struct RequestOptions {
  models::JsonValue body{};  // a map of texts to values
  bool disableAuthorization = false;
  platform::HttpHeaders extraHeaders{};  // replace same-named headers of the set, others are added
  std::optional<std::string> newBaseUrl{};
  models::JsonValue queries{};  // a map of texts to values
  bool skipHeaders = false;
  std::optional<platform::HttpLimits> limits{};  // the HTTP client's defaults when absent
};

// The course lists are the API's biggest replies: they may be larger than other replies.
inline constexpr platform::HttpLimits kCatalogueLimits{.maxBodyBytes = 128ull << 20};

struct ResponseRequestOptions {
  models::JsonValue body{};
  std::optional<std::string> newBaseUrl{};
  models::JsonValue queries{};
  bool skipHeaders = false;
};

// The client of the edition's API. It holds nothing: every request reads the base addresses,
// the linked course, review mode and the stored session afresh, and all share the app's one
// HTTP client. Replies come back as they are (2xx); other statuses and transport failures
// fail the future with platform::HttpError.
class MainNetworkClient {
 public:
  engine::Future<platform::HttpResponse> request(RequestType type, std::string path, RequestOptions options);
  // The forms without options are plain calls, not coroutines: g++ 12 destroys an aggregate
  // made inside a co_await expression twice, a defaulted argument too.
  engine::Future<platform::HttpResponse> request(RequestType type, std::string path);

  // Without the extra headers and query augmentation; a GET that answers other than 200
  // fails with BadRequestException (the status text).
  engine::Future<platform::HttpResponse> requestWithResponse(RequestType type, std::string path,
                                                             ResponseRequestOptions options);
  engine::Future<platform::HttpResponse> requestWithResponse(RequestType type, std::string path);

  // Auth-Key, Client-Service, Authorization, User-ID, ios_token, x-tenant-app-version,
  // Device-Type, in this order.
  engine::Future<platform::HttpHeaders> getHeaders(bool skipHeaders = false);

  // The `ios_token` value for the given moment: the cipher of {"timestamp":"<ms>","is_ios":"1"}.
  static std::string requestToken(std::int64_t unixMillis);
};

}  // namespace app
