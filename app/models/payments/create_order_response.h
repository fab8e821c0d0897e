#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/json_read.h"
#include "app/models/payments/payment_gateway.h"

namespace app::models {

// One transfer of an order's amount to an account; all three keys required.
struct TransferDetail {
  std::string account;
  std::int64_t amount = 0;
  std::string currency;

  static TransferDetail fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const TransferDetail&) const = default;
};

// The answer of order creation, a flat record. Amounts take a real, an integer or a numeric text;
// `status` is required.
struct CreateOrderResponseModel {
  std::int64_t status = 0;
  std::optional<std::string> orderId, subscriptionId;
  double amount = 0, withoutpricekickeramount = 0, transferAmount = 0, transferAmount2 = 0, transferAmount3 = 0;
  std::optional<double> creatorEconomyAmt;
  std::optional<std::string> cartId, signature, currency;
  std::optional<double> transferAmount4;
  std::optional<std::vector<TransferDetail>> tranfers;
  std::optional<double> priceKickerAmount;
  PaymentGateway gateway = PaymentGateway::razorpay;
  std::optional<double> bookAmount;
  std::optional<std::string> paymentSessionId;

  static CreateOrderResponseModel fromJson(const Json& map);
  // The same keys in the same order; `gateway` by its name.
  Json toJson() const;
  bool operator==(const CreateOrderResponseModel&) const = default;
};

}  // namespace app::models
