#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/http/http_request.h"

namespace platform {

struct HttpResponse {
  int status = 0;
  std::string statusText;  // the reason phrase; empty where the protocol has none (HTTP/2)
  HttpHeaders headers;     // of the final reply when redirects were followed
  std::string body;        // the bytes as received
  // The decoded body when the server marked it as JSON and it parsed; null otherwise, and the
  // body is then text. Copies of a reply share it and only read it; whoever makes it makes it as
  // a mutable value (std::make_shared<nlohmann::ordered_json>), so that takeJson may move it out
  // of its last holder.
  std::shared_ptr<const nlohmann::ordered_json> json;

  // First header of that name, compared without regard to case.
  std::optional<std::string_view> header(std::string_view name) const;
  bool isJsonObject() const;
  bool isJsonList() const;
};

// The decoded body of `response`, moved out when `response` is its only holder (nobody else can
// see it go), copied otherwise; null when there is none. The reply's body goes with it.
nlohmann::ordered_json takeJson(HttpResponse&& response);

// First header of that name in `headers`, compared without regard to case.
std::optional<std::string_view> findHeader(const HttpHeaders& headers, std::string_view name);

// "application/json", "application/problem+json", with or without parameters.
bool isJsonContentType(std::string_view contentType);

enum class HttpErrorKind {
  Status,      // a reply outside 200 to 299; carries the reply
  Connection,  // no connection, name or TLS failure, or the connection broke mid-reply
  Timeout,     // connecting or waiting for the next byte took too long
  BadAddress,  // an address libcurl cannot use (no host, unknown scheme)
  Refused,     // the reply passed a limit (size, JSON nesting) or redirected where it may not go
};

// A request that did not produce a 2xx reply.
class HttpError : public std::runtime_error {
 public:
  HttpError(HttpErrorKind kind, std::string message, std::optional<HttpResponse> response = std::nullopt)
      : std::runtime_error(std::move(message)), kind_(kind), response_(std::move(response)) {}

  HttpErrorKind kind() const { return kind_; }
  const std::optional<HttpResponse>& response() const { return response_; }

 private:
  HttpErrorKind kind_;
  std::optional<HttpResponse> response_;
};

// A header that would break the request's framing (CR, LF or NUL in a value, or a bad name).
class HeaderRejected : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

}  // namespace platform
