#pragma once

#include "app/models/json_read.h"
#include "app/models/payments/common_payment_model.h"
#include "engine/views/stateful_view.h"

namespace app {

// The checkout: no controls of its own. It takes the request through the purchase record, the
// delivery address when one is needed and the gateway order, hands the order to the gateway the
// back-end chose, and ends on the success screen (or the Telegram invite) or, closed, with the
// failure dialog and the order cancelled.
class CommonPayment final : public engine::StatefulView {
 public:
  CommonPayment(models::CommonPaymentModel request, models::JsonValue storeNotes, bool buyForFree)
      : request(std::move(request)), storeNotes(std::move(storeNotes)), buyForFree(buyForFree) {}
  models::CommonPaymentModel request;
  models::JsonValue storeNotes;
  bool buyForFree;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
