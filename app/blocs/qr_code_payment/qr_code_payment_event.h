/*
 * What a QR screen can ask of the bloc: create a code, check it, or end the wait.
 */
#pragma once

#include <string>
#include <variant>

#include "app/models/json_read.h"
#include "app/models/payments/common_payment_model.h"

namespace app {

struct CreateQRPaymentEvent {
  models::CommonPaymentModel request;
  models::JsonValue address;  // the delivery address, an empty map when none
  // Any two compare equal whatever they hold, so equality cannot tell two payment requests apart.
  bool operator==(const CreateQRPaymentEvent&) const { return true; }
};
struct CheckQRPaymentPaymentEvent {
  std::string qrCodeId;
  bool operator==(const CheckQRPaymentPaymentEvent&) const = default;
};
struct QRPaymentTimeOverEvent {
  bool operator==(const QRPaymentTimeOverEvent&) const { return true; }
};

using QRCodePaymentEvent = std::variant<CreateQRPaymentEvent, CheckQRPaymentPaymentEvent, QRPaymentTimeOverEvent>;

}  // namespace app
