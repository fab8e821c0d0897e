/*
 * Turns a request into a future: headers are checked, missing limits filled in, and the transfer
 * is handed to the curl engine, whose outcome is posted back to the calling loop and completes the
 * future there. Plain sends and file uploads share this path and differ in the upload they pass
 * along. Both need a current event loop on the calling thread, because its inbox receives progress
 * and result.
 */
#include "platform/http/http_client.h"

#include <functional>
#include <memory>

#include "platform/http/curl_engine.h"
#include "platform/http/http_upload.h"
#include "platform/http/reach.h"
#include "platform/http/request_hold.h"
#include "platform/http/url.h"

namespace platform {

namespace {

engine::Future<HttpResponse> start(HttpRequest request, HttpTimeouts timeouts, HttpLimits defaultLimits, CurlEngine::Upload upload) {
  // A bad header fails the future at once, before the engine or the progress callback is involved.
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
  if (upload.onProgress) {
    // Heard on the loop that sent the request, each before the reply: the loop takes its posts
    // in order.
    auto report = std::make_shared<std::function<void(HttpProgress)>>(std::move(upload.onProgress));
    // Each post copies the shared pointer, not the function, so all reports call one function
    // object and its state carries over between them.
    upload.onProgress = [inbox, report](HttpProgress progress) { inbox->post([report, progress] { (*report)(progress); }); };
  }
  // Delivers a single outcome: the completer is moved into the posted task and is gone from here
  // afterwards.
  CurlEngine::Done done = [inbox, completer = std::move(completer)](TransferOutcome outcome) mutable {
    inbox->post([completer = std::move(completer), outcome = std::move(outcome)]() mutable {
      noteReach(outcome.error);
      if (outcome.error)
        completer.completeError(outcome.error);
      else
        completer.complete(std::move(*outcome.response));
    });
  };
  startWhenReleased([request = std::move(request), timeouts, upload = std::move(upload), done = std::move(done)]() mutable {
    CurlEngine::instance().start(std::move(request), timeouts, std::move(upload), std::move(done));
  });
  return future;
}

}  // namespace

HttpClient& HttpClient::shared() {
  static HttpClient client;
  return client;
}

engine::Future<HttpResponse> HttpClient::send(HttpRequest request) {
  // Read before the request is moved away below. A request's own time-outs replace the defaults as
  // a whole, not field by field.
  const HttpTimeouts timeouts = request.timeouts.value_or(defaults_);
  return start(std::move(request), timeouts, defaultLimits_, {});
}

engine::Future<HttpResponse> sendFile(HttpRequest request, FileBody file, std::function<void(HttpProgress)> onProgress) {
  const HttpClient& client = HttpClient::shared();
  const HttpTimeouts timeouts = request.timeouts.value_or(client.defaultTimeouts());
  // The body stands for the file where the redirect rule asks whether the request has one.
  request.body = RawBody{.contentType = file.contentType};
  return start(std::move(request), timeouts, client.defaultLimits(), {.file = std::move(file), .onProgress = std::move(onProgress)});
}

}  // namespace platform
