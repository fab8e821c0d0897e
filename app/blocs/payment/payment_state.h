/*
 * The outcomes PaymentBloc reports, one type per outcome, so listeners choose by type and then
 * read the fields. Handlers that emit Processing first also separate two outcomes of the same
 * class, which would otherwise count as a repeat.
 */
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "app/models/payments/create_order_response.h"
#include "app/models/payments/discount_data_model.h"
#include "app/models/payments/payment_answers.h"

namespace app {

// States compare by class alone, except CreditsApplied (by its two numbers): a second state of
// the same class in a row is not emitted.
struct PaymentInitial {
  bool operator==(const PaymentInitial&) const { return true; }
};
struct Processing {
  bool operator==(const Processing&) const { return true; }
};
struct PurchaseCreated {
  bool operator==(const PurchaseCreated&) const { return true; }
};
struct IndividualOrderCreated {
  models::CreateOrderResponseModel order;
  std::optional<std::string> addressId;
  bool operator==(const IndividualOrderCreated&) const { return true; }
};
// Reached only with a reply status of 200.
struct PaymentAddressSaved {
  models::SavePaymentAddressResponse answer;
  bool operator==(const PaymentAddressSaved&) const { return true; }
};
struct PaymentError {
  std::string message;
  // The message is not compared: two errors with different texts are equal unless another state
  // comes between them.
  bool operator==(const PaymentError&) const { return true; }
};
// Ends a free enrolment; a paid order ends its part here with IndividualOrderCreated.
struct PaymentSuccess {
  bool operator==(const PaymentSuccess&) const { return true; }
};
struct DiscountApplied {
  models::DiscountDataModel coupon;
  bool operator==(const DiscountApplied&) const { return true; }
};
// The coupon request ended in a CustomException, whose text this is.
struct DiscountFailed {
  std::string message;
  bool operator==(const DiscountFailed&) const { return true; }
};
// Any other failure of the coupon request; the message holds the encoded query as well as the
// error text.
struct DiscountError {
  std::string message;
  bool operator==(const DiscountError&) const { return true; }
};
struct DiscountEnabled {
  bool operator==(const DiscountEnabled&) const { return true; }
};
struct CreditsApplied {
  // The amount less creditsUsed: 500 with 120 used leaves 380.
  double remaining = 0;
  double creditsUsed = 0;
  bool operator==(const CreditsApplied&) const = default;
};
struct CreditsRemoved {
  bool operator==(const CreditsRemoved&) const { return true; }
};
// The usable credits came to zero or less.
struct InsufficientCredits {
  bool operator==(const InsufficientCredits&) const { return true; }
};

using PaymentState = std::variant<PaymentInitial, Processing, PurchaseCreated, IndividualOrderCreated, PaymentAddressSaved,
                                  PaymentError, PaymentSuccess, DiscountApplied, DiscountFailed, DiscountError,
                                  DiscountEnabled, CreditsApplied, CreditsRemoved, InsufficientCredits>;

}  // namespace app
