#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "platform/http/http_request.h"
#include "platform/http/http_response.h"

namespace platform {

struct TransferOutcome {
  std::optional<HttpResponse> response;  // set on success
  std::exception_ptr error;              // HttpError otherwise
};

// The transfer thread under HttpClient: one curl multi handle driven by curl_multi_poll, beside
// a reply thread that reads what ended. A request's handle is prepared as it gets under way.
// `done` runs once per request, on one of the engine's two threads.
class CurlEngine {
 public:
  using Done = std::function<void(TransferOutcome)>;

  static CurlEngine& instance();

  // With `total`, the transfer (its redirects included) fails as a time-out that long after
  // it was started, whatever its data does.
  void start(HttpRequest request, HttpTimeouts timeouts, std::optional<std::chrono::milliseconds> total, Done done);

  ~CurlEngine();
  CurlEngine(const CurlEngine&) = delete;
  CurlEngine& operator=(const CurlEngine&) = delete;

 private:
  CurlEngine();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
