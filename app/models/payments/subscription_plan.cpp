/*
 * Moves optional texts between JSON and members by looping over one table of keys and member
 * pointers. Reading stops at the first value of a wrong type, so no half-filled plan is returned.
 */
#include "app/models/payments/subscription_plan.h"

#include "app/models/json.h"

namespace app::models {

namespace {

struct PlanKey {
  const char* key;
  std::optional<std::string> SubscriptionPlan::*member;
};
// Both loops run over this table, so a member without a row would be neither read nor written.
constexpr PlanKey kKeys[] = {
    {"id", &SubscriptionPlan::id},
    {"name", &SubscriptionPlan::name},
    {"mrp", &SubscriptionPlan::mrp},
    {"rzp_plan_id", &SubscriptionPlan::rzpPlanId},
    {"price", &SubscriptionPlan::price},
    {"validity", &SubscriptionPlan::validity},
    {"validity_type", &SubscriptionPlan::validityType},
    {"price_without_gst", &SubscriptionPlan::priceWithoutGst},
};

}  // namespace

SubscriptionPlan SubscriptionPlan::fromJson(const Json& map) {
  requireMap(map, "SubscriptionPlan");
  SubscriptionPlan plan;
  for (const auto& [key, member] : kKeys) plan.*member = requireTextOrNull(map, key);
  return plan;
}

Json SubscriptionPlan::toJson() const {
  Json map = Json::object();
  for (const auto& [key, member] : kKeys) map[key] = orNull(this->*member);
  return map;
}

}  // namespace app::models
