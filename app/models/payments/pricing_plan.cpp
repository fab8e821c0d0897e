/*
 * Copies a price plan between JSON and members through one table of keys and member pointers, so
 * reading and writing cover the same keys. Values stay in their JSON form; priceText and mrpText
 * convert theirs only when called.
 */
#include "app/models/payments/pricing_plan.h"

#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"

namespace app::models {

namespace {

struct PlanKey {
  const char* key;
  JsonValue PricingPlan::*member;
};
// A new member needs a row here, or neither fromJson nor toJson would touch it.
constexpr PlanKey kPlanKeys[] = {
    {"id", &PricingPlan::id},   {"price", &PricingPlan::price},
    {"validity", &PricingPlan::validity}, {"mrp", &PricingPlan::mrp},
    {"validity_type", &PricingPlan::validityType}, {"price_without_gst", &PricingPlan::priceWithoutGst},
};

std::optional<std::string> textOf(const JsonValue& value) {
  if (value.isNull()) return std::nullopt;
  return textForm(value);
}

}  // namespace

PricingPlan PricingPlan::fromJson(const Json& map) {
  PricingPlan plan;
  for (const auto& [key, member] : kPlanKeys) plan.*member = readAny(map, key);
  return plan;
}

Json PricingPlan::toJson() const {
  Json map = Json::object();
  for (const auto& [key, member] : kPlanKeys) map[key] = (this->*member).json();
  return map;
}

std::optional<std::string> PricingPlan::priceText() const { return textOf(price); }
std::optional<std::string> PricingPlan::mrpText() const { return textOf(mrp); }

}  // namespace app::models
