/*
 * Keeps one process-wide time limit and sends API requests under it. Each send reads the limit at
 * that moment, so a new value applies to requests sent afterwards.
 */
#include "app/api/api_deadline.h"

#include "platform/http/http_deadline.h"

namespace app {

namespace {

// The function-local static starts at 60 seconds on first use, so a read before any setter call
// already finds a usable limit.
std::chrono::milliseconds& deadline() {
  static std::chrono::milliseconds value = std::chrono::seconds(60);
  return value;
}

}  // namespace

std::chrono::milliseconds apiRequestDeadline() { return deadline(); }
void setApiRequestDeadline(std::chrono::milliseconds value) { deadline() = value; }

engine::Future<platform::HttpResponse> sendApiRequest(platform::HttpRequest request) {
  return platform::sendWithin(std::move(request), apiRequestDeadline());
}

}  // namespace app
