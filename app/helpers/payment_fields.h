#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "app/models/payments/common_payment_model.h"
#include "engine/core/future.h"

// The fields a payment sends to the back-end and the gateways, each in its fixed order. The
// values that come from the store are read by the caller and handed in.
namespace app::PaymentFields {

struct Stored {
  std::string userId;
  std::optional<std::string> couponCode;  // of the applied coupon, none without one
  std::string testPassMandatory = "0";
};

// The stored user id, test-pass flag and applied coupon.
engine::Future<Stored> readStored();

// "1" or "0".
std::string flag(bool value);
// Where the back-end is told the purchase belongs: the alternate base when set, the edition's
// own for a test pass, else the base in use.
std::string notesBaseUrl(const models::CommonPaymentModel& request);

models::Json purchaseBody(const models::CommonPaymentModel& request, const std::string& userId);
models::Json orderBody(const models::CommonPaymentModel& request, const Stored& stored,
                       const std::optional<std::string>& addressId, const std::string& gatewayType);
models::Json qrBody(const models::CommonPaymentModel& request, const Stored& stored, const std::string& addressId);
// The card checkout's `notes`; `couponCode` only when a coupon was stored as the checkout opened.
models::Json checkoutNotes(const models::CommonPaymentModel& request, const Stored& stored, const std::string& addressId,
                           const std::optional<std::string>& subscriptionId);

}  // namespace app::PaymentFields
