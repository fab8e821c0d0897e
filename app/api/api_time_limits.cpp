/*
 * Maps the app's two time limits onto the defaults of the shared HTTP client. The client is the
 * only store, so reading them back gives what it currently holds.
 */
#include "app/api/api_time_limits.h"

#include "platform/http/http_client.h"

namespace app {

void setApiTimeLimits(ApiTimeLimits limits) {
  auto& client = platform::HttpClient::shared();
  // The defaults are fetched, changed in one field and put back, so that the other timeouts keep
  // their values; the transfer limits below are handled the same way.
  auto timeouts = client.defaultTimeouts();
  timeouts.read = limits.firstByte;
  client.setDefaultTimeouts(timeouts);
  auto transfer = client.defaultLimits();
  transfer.minBytesPerSecond = limits.minBytesPerSecond;
  client.setDefaultLimits(transfer);
}

ApiTimeLimits apiTimeLimits() {
  const auto& client = platform::HttpClient::shared();
  return {.firstByte = client.defaultTimeouts().read, .minBytesPerSecond = client.defaultLimits().minBytesPerSecond};
}

}  // namespace app
