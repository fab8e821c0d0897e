#pragma once

#include "app/models/json_read.h"
#include "app/models/payments/common_payment_model.h"
#include "engine/views/stateful_view.h"

namespace app {

// Pays by a QR code: the code's picture with a five-minute countdown, asking every 5 seconds
// whether it was paid. Leads home when it was; closes with the reason on failure or time over.
class QRCodePaymentScreen final : public engine::StatefulView {
 public:
  QRCodePaymentScreen(models::CommonPaymentModel request, models::JsonValue storeNotes)
      : request(std::move(request)), storeNotes(std::move(storeNotes)) {}
  models::CommonPaymentModel request;
  models::JsonValue storeNotes;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// "05:00"
std::string qrTimeLeftText(int secondsLeft);

}  // namespace app
