#include "platform/http/http_client.h"

#include "platform/http/curl_engine.h"
#include "platform/http/http_deadline.h"
#include "platform/http/reach.h"
#include "platform/http/request_hold.h"
#include "platform/http/url.h"

namespace platform {

namespace {

engine::Future<HttpResponse> start(HttpRequest request, HttpTimeouts timeouts, HttpLimits defaultLimits,
                                   std::optional<std::chrono::milliseconds> total) {
  for (const auto& [name, value] : request.headers) {
    // The value is not part of the message: it may be a token.
    if (!isValidHeaderName(name))
      return engine::Future<HttpResponse>::failed(
          std::make_exception_ptr(HeaderRejected("header name \"" + name + "\" is not a valid token")));
    if (!isSafeHeaderValue(value))
      return engine::Future<HttpResponse>::failed(
          std::make_exception_ptr(HeaderRejected("header \"" + name + "\" refused: its value contains CR, LF or NUL")));
  }
  if (!request.limits) request.limits = defaultLimits;
  engine::Completer<HttpResponse> completer;
  auto future = completer.future();
  auto inbox = engine::EventLoop::current().inbox();
  CurlEngine::Done done = [inbox, completer = std::move(completer)](TransferOutcome outcome) mutable {
    inbox->post([completer = std::move(completer), outcome = std::move(outcome)]() mutable {
      noteReach(outcome.error);
      if (outcome.error)
        completer.completeError(outcome.error);
      else
        completer.complete(std::move(*outcome.response));
    });
  };
  startWhenReleased([request = std::move(request), timeouts, total, done = std::move(done)]() mutable {
    CurlEngine::instance().start(std::move(request), timeouts, total, std::move(done));
  });
  return future;
}

}  // namespace

HttpClient& HttpClient::shared() {
  static HttpClient client;
  return client;
}

engine::Future<HttpResponse> HttpClient::send(HttpRequest request) {
  const HttpTimeouts timeouts = request.timeouts.value_or(defaults_);
  return start(std::move(request), timeouts, defaultLimits_, std::nullopt);
}

engine::Future<HttpResponse> sendWithin(HttpRequest request, std::chrono::milliseconds total) {
  const HttpClient& client = HttpClient::shared();
  const HttpTimeouts timeouts = request.timeouts.value_or(client.defaultTimeouts());
  return start(std::move(request), timeouts, client.defaultLimits(), total);
}

}  // namespace platform
