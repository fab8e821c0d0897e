/*
 * Maps gateway text to an enum value and back. paymentGatewayName holds the spellings, and both
 * the parser and the log form go through it.
 */
#include "app/models/payments/payment_gateway.h"

#include <algorithm>
#include <cctype>

namespace app {

PaymentGateway paymentGatewayFromString(const std::optional<std::string>& text) {
  if (!text) return PaymentGateway::razorpay;
  std::string lower = *text;
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == paymentGatewayName(PaymentGateway::cashfree) ? PaymentGateway::cashfree
                                                               : PaymentGateway::razorpay;
}

const std::string& paymentGatewayName(PaymentGateway gateway) {
  // Static, so the returned reference stays valid after the call.
  static const std::string razorpay = "razorpay";
  static const std::string cashfree = "cashfree";
  return gateway == PaymentGateway::cashfree ? cashfree : razorpay;
}

std::string toString(PaymentGateway gateway) { return "PaymentGateway." + paymentGatewayName(gateway); }

}  // namespace app
