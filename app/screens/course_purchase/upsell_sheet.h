#pragma once

#include <string>
#include <vector>

#include "app/models/payments/upsell_item.h"
#include "engine/views/stateful_view.h"

namespace app {

// The add-ons offered with a course: a row each to tick, the running "Total Amount:" from the
// amount the course is bought for, and "Proceed to Payment", which closes the sheet with the
// ticked add-ons in the order they were ticked (empty when none).
class UpSellSheet final : public engine::StatefulView {
 public:
  UpSellSheet(std::vector<models::UpsellItem> items, std::string startingAmount)
      : items(std::move(items)), startingAmount(std::move(startingAmount)) {}
  std::vector<models::UpsellItem> items;
  std::string startingAmount;  // the plan's, installments' or course's amount, as text
  std::unique_ptr<engine::StateBase> createState() const override;

  // The total shown for the ticked add-ons, to the nearest whole number.
  static std::string totalText(const std::string& startingAmount, const std::vector<models::UpsellItem>& ticked);
};

}  // namespace app
