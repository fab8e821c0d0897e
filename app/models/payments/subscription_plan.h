#pragma once

#include <optional>
#include <string>

#include "app/models/json_read.h"

namespace app::models {

// A recurring plan of a course (`subscription_plans`), tied to a plan of the card gateway. Every
// value is optional text; a value of any other JSON type fails the whole course (JsonReadError).
struct SubscriptionPlan {
  std::optional<std::string> id, name, mrp, rzpPlanId, price, validity, validityType, priceWithoutGst;

  static SubscriptionPlan fromJson(const Json& map);
  // The eight keys in order, absent values as null.
  Json toJson() const;
  bool operator==(const SubscriptionPlan&) const = default;
};

}  // namespace app::models
