#pragma once

#include "engine/core/future.h"
#include "platform/http/http_request.h"
#include "platform/http/http_response.h"

namespace platform {

// The app's HTTP client: libcurl (GnuTLS build) on one transfer thread that runs every request
// of the process concurrently and reuses connections. Results come back on the loop that sent
// the request. TLS certificates and host names are always verified.
//
// The future fails with HttpError for a reply outside 200 to 299 (carrying the reply) and for
// every transport failure, and with HeaderRejected for a header that could break the framing.
class HttpClient {
 public:
  static HttpClient& shared();

  engine::Future<HttpResponse> send(HttpRequest request);

  // For requests without their own time-outs. Called on the UI thread.
  void setDefaultTimeouts(HttpTimeouts timeouts) { defaults_ = timeouts; }
  HttpTimeouts defaultTimeouts() const { return defaults_; }

 private:
  HttpTimeouts defaults_;
};

}  // namespace platform
