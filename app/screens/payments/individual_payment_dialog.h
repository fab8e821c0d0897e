#pragma once

#include "app/models/json_read.h"
#include "app/models/payments/common_payment_model.h"
#include "engine/views/stateful_view.h"

namespace app {

// The payment sheet: the price breakdown of one purchase, coupons and credits, and the way out
// to the gateway checkout ("Pay Online") or the QR payment ("Scan Qr"). It owns its own
// PaymentBloc. Left without paying, it takes back the coupon it applied.
class IndividualPaymentDialog final : public engine::StatefulView {
 public:
  IndividualPaymentDialog(models::CommonPaymentModel request, models::JsonValue storeNotes)
      : request(std::move(request)), storeNotes(std::move(storeNotes)) {}
  models::CommonPaymentModel request;
  models::JsonValue storeNotes;  // a map of texts, handed on to the checkouts
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
