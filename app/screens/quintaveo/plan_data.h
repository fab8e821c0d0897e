#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/payments/pricing_plan.h"
#include "engine/widgets/decoration.h"

namespace app {

// What the overview's price bar shows: the price, the struck list price and the discount badge.
struct PriceTexts {
  std::string price;                       // "₹<price>", empty without a price
  std::optional<std::string> actualPrice;  // "₹<mrp>" when the MRP is given and differs
  std::optional<std::string> discount;     // "<n>% OFF" when the MRP is above the price
  bool operator==(const PriceTexts&) const = default;
};
// The rule for a price and an MRP as texts (unreadable numbers count as 0).
PriceTexts priceTextsFor(const std::optional<std::string>& price, const std::optional<std::string>& mrp);

// One of the edition's two fixed plans, over the course's pricing plan of the same place.
struct PlanData {
  std::string name;
  std::vector<std::string> featureLines;
  std::optional<models::PricingPlan> pricingPlan;
  engine::Color lightColour;
  engine::Color accentColour;

  // "Pro" over the first pricing plan and "Pro Max" over the second (none when missing).
  static std::vector<PlanData> getPlans(const models::AllCourseData& course);
  PriceTexts priceTexts() const;
};

// The course's pricing plans, read from its record.
std::vector<models::PricingPlan> pricingPlansOf(const models::AllCourseData& course);

}  // namespace app
