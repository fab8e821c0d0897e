#pragma once

#include <chrono>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// One discount coupon, as the coupon check and the featured coupons give it. Values are carried
// as they arrived, except `expiry_date` (a required ISO date or date-time text) and `coupon_msg`
// (text, empty when missing).
struct DiscountDataModel {
  JsonValue id, couponCode, percentOff, flatPrice, userId, itemType, itemId, couponType, count, maxcount;
  std::chrono::system_clock::time_point expiryDate{};
  std::string couponMsg;
  JsonValue maxdiscount;

  static DiscountDataModel fromJson(const Json& map);
  // JSON text, as the store keeps it; malformed text fails with JsonReadError.
  static DiscountDataModel fromRawJson(std::string_view text);
  // The thirteen keys in order; `expiry_date` with milliseconds ("2025-03-31T00:00:00.000").
  Json toJson() const;
  bool operator==(const DiscountDataModel&) const = default;
};

// The coupon check's answer: `status` (text) and the coupon under `discount`.
struct DiscountResponseModel {
  std::optional<std::string> status;
  DiscountDataModel discount;

  static DiscountResponseModel fromJson(const Json& map);
  Json toJson() const;
};

}  // namespace app::models
