#pragma once

#include <string>
#include <string_view>

namespace app {

// Paths the app holds as constants. Ids are percent-encoded into their path piece.
struct ApiEndPoints {
  static const std::string& myCourseApi();
  static std::string getPaymentStatusApi(std::string_view orderId);
  static std::string cancelOrderWithFailedPaymentApi(std::string_view orderId);
};

}  // namespace app
