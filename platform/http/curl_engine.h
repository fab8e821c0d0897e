#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "platform/http/http_request.h"
#include "platform/http/http_response.h"
#include "platform/http/http_upload.h"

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

  // What a request sends besides its own: a file in place of its body (which then only stands
  // for it, for the redirect rule), and who hears how far it has gone (on the transfer thread).
  struct Upload {
    std::optional<FileBody> file;
    std::function<void(HttpProgress)> onProgress;
  };

  void start(HttpRequest request, HttpTimeouts timeouts, Upload upload, Done done);

  ~CurlEngine();
  CurlEngine(const CurlEngine&) = delete;
  CurlEngine& operator=(const CurlEngine&) = delete;

 private:
  CurlEngine();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
