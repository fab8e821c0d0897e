/*
 * Builds relative API paths, which begin without a slash: a client that joins base and path by
 * plain concatenation needs a base ending in one.
 */
#include "app/api/api_end_points.h"

#include "platform/http/url.h"

namespace app {

const std::string& ApiEndPoints::myCourseApi() {
  static const std::string path = "get/mycoursev2";
  return path;
}

// The id is encoded before it is joined, so it cannot add path pieces of its own. Order 42 gives
// "payments/orders/42/status".
std::string ApiEndPoints::getPaymentStatusApi(std::string_view orderId) {
  return "payments/orders/" + platform::percentEncode(orderId) + "/status";
}

std::string ApiEndPoints::cancelOrderWithFailedPaymentApi(std::string_view orderId) {
  return "payments/orders/" + platform::percentEncode(orderId) + "/cancel";
}

}  // namespace app
