#pragma once

#include "engine/core/future.h"
#include "platform/http/http_request.h"
#include "platform/http/http_response.h"

namespace platform {

// The app's HTTP client: libcurl (GnuTLS build) on one transfer thread that runs every request
// of the process concurrently and reuses connections. Results come back on the loop that sent
// the request. TLS certificates and host names are always verified.
//
// The future fails with HttpError for a reply outside 200 to 299 (carrying the reply), for
// every transport failure and for a reply past the request's limits, and with HeaderRejected for
// a header that could break the framing.
//
// Redirects are followed up to 5 times. Within the same scheme, host and port the request goes
// on with its headers (and, after 307 and 308, its body); anywhere else it goes on without any
// of its headers and without a body, so tokens and passwords stay with the host they were
// meant for; a redirect that would need the body there, or from https to http, is refused.
class HttpClient {
 public:
  static HttpClient& shared();

  engine::Future<HttpResponse> send(HttpRequest request);

  // For requests without their own time-outs. Called on the UI thread.
  void setDefaultTimeouts(HttpTimeouts timeouts) { defaults_ = timeouts; }
  HttpTimeouts defaultTimeouts() const { return defaults_; }
  // For requests without their own limits. Called on the UI thread.
  void setDefaultLimits(HttpLimits limits) { defaultLimits_ = limits; }
  HttpLimits defaultLimits() const { return defaultLimits_; }

 private:
  HttpTimeouts defaults_;
  HttpLimits defaultLimits_;
};

}  // namespace platform
