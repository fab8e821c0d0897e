#pragma once

#include <optional>
#include <string>

namespace app {

// The checkouts the back-end can choose between.
enum class PaymentGateway { razorpay, cashfree };

// Case-insensitive: "cashfree" gives `cashfree`; none and every other text give `razorpay`, the
// gateway the app used before the back-end could choose.
PaymentGateway paymentGatewayFromString(const std::optional<std::string>& text);
// The wire form: "razorpay" or "cashfree".
const std::string& paymentGatewayName(PaymentGateway gateway);
// "PaymentGateway.razorpay", for logs.
std::string toString(PaymentGateway gateway);

}  // namespace app
