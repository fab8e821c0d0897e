#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

enum class PaymentStatus { pending, processing, processed, cancelled, error, failed };

// Upper-cased match of "PENDING" ... "FAILED"; none and any other text give `pending`.
PaymentStatus paymentStatusFromText(const std::optional<std::string>& text);
std::string paymentStatusName(PaymentStatus status);  // "PROCESSED"
std::string toString(PaymentStatus status);           // "PaymentStatus.processed", for logs

// One gateway order as the status request tells it; every key optional.
struct PaymentOrderData {
  std::string orderId;
  std::int64_t userId = 0;
  std::string itemId;  // the text form of whatever the key holds
  std::int64_t itemType = 0;
  PaymentStatus status = PaymentStatus::pending;
  std::optional<std::string> createdAt;

  static PaymentOrderData fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const PaymentOrderData&) const = default;
};

// The answer of "payments/orders/<id>/status": `status` 200 when absent, the message from
// `message`, else `msg`, and `data` only when it holds a map.
struct PaymentStatusResponseModel {
  std::int64_t status = 200;
  std::string message;
  std::optional<PaymentOrderData> data;

  static PaymentStatusResponseModel fromJson(const Json& map);
  Json toJson() const;
  bool operator==(const PaymentStatusResponseModel&) const = default;
};

}  // namespace app::models
