#pragma once

#include <chrono>

#include "engine/core/future.h"
#include "platform/http/http_request.h"
#include "platform/http/http_response.h"

namespace platform {

// HttpClient::shared().send, and besides its time-outs the request (its redirects included)
// fails as a time-out once `total` has passed since it was sent, however its data flows: a
// server that trickles just fast enough never to stall cannot hold it for hours.
engine::Future<HttpResponse> sendWithin(HttpRequest request, std::chrono::milliseconds total);

}  // namespace platform
