/*
 * The states of the coupon strip; they have no loading state, so one result follows another
 * directly.
 */
#pragma once

#include <variant>
#include <vector>

#include "app/models/payments/discount_data_model.h"

namespace app {

struct DiscountCouponInitialState {
  bool operator==(const DiscountCouponInitialState&) const = default;
};
// Sent when the request succeeded with an empty list, unlike DiscountCouponError, which also
// covers a failed request.
struct NoDiscountCoupons {
  bool operator==(const NoDiscountCoupons&) const = default;
};
struct DiscountCouponLoaded {
  std::vector<models::DiscountDataModel> coupons;  // in the server's order
  bool operator==(const DiscountCouponLoaded&) const = default;
};
struct DiscountCouponError {
  bool operator==(const DiscountCouponError&) const = default;
};

using FeaturedDiscountCouponsState =
    std::variant<DiscountCouponInitialState, NoDiscountCoupons, DiscountCouponLoaded, DiscountCouponError>;

}  // namespace app
