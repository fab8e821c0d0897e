#pragma once

#include <string>

#include "app/models/buying/my_purchase_data.h"
#include "app/models/payments/common_payment_model.h"
#include "engine/views/stateless_view.h"

namespace app {

// One purchase: its picture and title, and what can be done with it: the invoice, the
// certificate, a longer validity, the next installment, ending a membership subscription.
class PurchasesCard final : public engine::StatelessView {
 public:
  explicit PurchasesCard(models::MyPurchaseDataModel purchase) : purchase(std::move(purchase)) {}
  models::MyPurchaseDataModel purchase;
  engine::ViewRef build(engine::BuildContext& context) const override;

  // The request that extends the bought course's validity by its offered months.
  static models::CommonPaymentModel extensionRequest(const models::AllCourseData& course);
  // `item_type` of a cancellation: "10" for a folder course, else the purchase's kind code.
  static std::string cancellationItemType(const models::MyPurchaseDataModel& purchase);
};

}  // namespace app
