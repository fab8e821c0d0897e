#pragma once

#include "app/models/live/workshop.h"
#include "app/models/payments/common_payment_model.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// One workshop: header, the Description tab and (recurring only) the Sessions tab, and over the
// bottom the price card: "Buy Now" while it can be bought, "Join Session" for a one-off one.
class WorkshopDetailsScreen final : public engine::StatefulView {
 public:
  explicit WorkshopDetailsScreen(models::WorkShop workshop) : workshop(std::move(workshop)) {}
  models::WorkShop workshop;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// Room left under a tab's content for the price card laid over it.
double workshopBottomPadding(const models::WorkShop& workshop);

// The purchase "Buy Now" hands to the payment flow (test pass ignored there).
models::CommonPaymentModel workshopPurchase(const models::WorkShop& workshop);

}  // namespace app
