#pragma once

#include <optional>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// One of a course's alternative prices (`pricing_plans`). No key is required; every value is
// kept as it arrives and written back unchanged, in the keys' order.
struct PricingPlan {
  JsonValue id, price, validity, mrp, validityType, priceWithoutGst;

  static PricingPlan fromJson(const Json& map);
  Json toJson() const;
  // `price` and `mrp` as texts: none when absent or null.
  std::optional<std::string> priceText() const;
  std::optional<std::string> mrpText() const;
  bool operator==(const PricingPlan&) const = default;
};

}  // namespace app::models
