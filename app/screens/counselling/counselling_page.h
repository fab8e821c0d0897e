#pragma once

#include <string>

#include "app/models/community/counselling_data.h"
#include "app/models/payments/common_payment_model.h"
#include "engine/views/stateful_view.h"
#include "engine/views/stateless_view.h"

namespace app {

// The institute's counselling offers, each with its price and "Buy". Every opening asks for
// the list again.
class CounsellingPage final : public engine::StatefulView {
 public:
  explicit CounsellingPage(std::string title) : title(std::move(title)) {}
  std::string title;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// One offer: its picture, title, "₹ <price>" and "Buy", which starts the purchase.
class CounsellingCard final : public engine::StatelessView {
 public:
  explicit CounsellingCard(models::CounsellingDataModel offer) : offer(std::move(offer)) {}
  models::CounsellingDataModel offer;
  engine::ViewRef build(engine::BuildContext& context) const override;
};

// The purchase an offer's "Buy" hands to the payment flow: no coupon entry, nothing added.
models::CommonPaymentModel counsellingPurchase(const models::CounsellingDataModel& offer);

}  // namespace app
