/*
 * The requests PaymentBloc answers, gathered in one variant so that each alternative reaches the
 * handler registered for its type. They carry what the screen knows about the purchase; the user
 * id is not among it, since the handlers read that from the store.
 */
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "app/models/json_read.h"
#include "app/models/payments/common_payment_model.h"
#include "app/models/payments/discount_data_model.h"

namespace app {

// Events compare by class alone unless they say otherwise.
struct CreatePurchase {
  models::CommonPaymentModel request;
  std::string transactionId = "0";
  bool operator==(const CreatePurchase&) const { return true; }
};
struct CreateIndividualOrder {
  models::CommonPaymentModel request;
  // Sent in the order body and handed back in IndividualOrderCreated.
  std::optional<std::string> addressId;
  bool operator==(const CreateIndividualOrder&) const { return true; }
};
struct SavePaymentAddressDetails {
  models::JsonValue address;  // a map of texts
  bool operator==(const SavePaymentAddressDetails&) const { return true; }
};
struct BuyForFree {
  models::CommonPaymentModel request;
  // Without a coupon the enrolment options keep their default coupon code.
  std::optional<models::DiscountDataModel> coupon;
  // May be null or an empty object, which both mean that no address was given.
  models::JsonValue address;
  bool operator==(const BuyForFree&) const { return true; }
};
struct ApplyDiscount {
  // PaymentBloc fills these by position and all are strings, so a changed order would still
  // compile and send values under the wrong keys. An empty pricingPlanId or installmentNo is left
  // out of the query.
  std::string couponCode, itemType, itemId, pricingPlanId, installmentNo;
  bool operator==(const ApplyDiscount&) const = default;
};
struct ShowDiscount {
  bool show = true;
  bool operator==(const ShowDiscount&) const { return true; }
};
struct CheckPreAppliedCoupons {
  // Passed on unchanged to ApplyDiscount; itemId also selects the saved coupon.
  std::string itemType, itemId, pricingPlanId, installmentNo;
  bool operator==(const CheckPreAppliedCoupons&) const = default;
};
struct ApplyCredits {
  // The sum to pay before credits are taken off.
  double amount = 0;
  bool operator==(const ApplyCredits&) const = default;
};
struct RemoveCredits {
  bool operator==(const RemoveCredits&) const { return true; }
};
// Nothing sends it in this edition; it keeps the vocabulary whole.
struct CreateCartOrder {
  bool operator==(const CreateCartOrder&) const { return true; }
};

using PaymentEvent = std::variant<CreatePurchase, CreateIndividualOrder, SavePaymentAddressDetails, BuyForFree, ApplyDiscount,
                                  ShowDiscount, CheckPreAppliedCoupons, ApplyCredits, RemoveCredits, CreateCartOrder>;

}  // namespace app
