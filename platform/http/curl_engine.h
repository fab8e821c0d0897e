#pragma once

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

// The transfer thread under HttpClient: one curl multi handle driven by curl_multi_poll.
// `done` runs on that thread, once per request.
class CurlEngine {
 public:
  using Done = std::function<void(TransferOutcome)>;

  static CurlEngine& instance();

  void start(HttpRequest request, HttpTimeouts timeouts, Done done);

  ~CurlEngine();
  CurlEngine(const CurlEngine&) = delete;
  CurlEngine& operator=(const CurlEngine&) = delete;

 private:
  CurlEngine();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
