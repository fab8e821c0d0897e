/*
 * Converts the offer maps a course carries into typed records by running each through its record's
 * fromJson. Pricing plans, installment plans and upsell items keep an unset list unset, while
 * subscription plans and featured discounts turn it into an empty list.
 */
#include "app/models/payments/course_offers.h"

#include "app/models/json.h"

namespace app::models {

namespace {

template <class Record>
std::vector<Record> records(const std::vector<JsonValue>& maps) {
  std::vector<Record> out;
  out.reserve(maps.size());
  // No exception is caught here, so one map that fails to read ends the conversion and no partial
  // list is returned.
  for (const auto& map : maps) out.push_back(Record::fromJson(map.json()));
  return out;
}

template <class Record>
std::optional<std::vector<Record>> records(const std::optional<std::vector<JsonValue>>& maps) {
  if (!maps) return std::nullopt;
  // The argument is a plain vector, which matches the overload above exactly, so this does not
  // call itself.
  return records<Record>(*maps);
}

}  // namespace

std::optional<std::vector<PricingPlan>> pricingPlansOf(const AllCourseData& course) {
  return records<PricingPlan>(course.pricingPlans);
}
std::vector<SubscriptionPlan> subscriptionPlansOf(const AllCourseData& course) {
  return records<SubscriptionPlan>(course.subscriptionPlans.value_or(std::vector<JsonValue>{}));
}
std::optional<std::vector<InstallmentPlan>> installmentPlansOf(const AllCourseData& course) {
  return records<InstallmentPlan>(course.installmentplan);
}
std::optional<std::vector<UpsellItem>> upsellItemsOf(const AllCourseData& course) {
  return records<UpsellItem>(course.upsellItems);
}
std::vector<DiscountDataModel> featuredDiscountsOf(const AllCourseData& course) {
  return records<DiscountDataModel>(course.featuredDiscounts.value_or(std::vector<JsonValue>{}));
}

}  // namespace app::models
