/*
 * Turns a course's pricing records into what the plan chooser and the price bar show. The records
 * are parsed first, then paired by position with two fixed plans, and each plan can format its own
 * price. The same formatting rule also serves a bare price and MRP without a plan.
 */
#include "app/screens/quintaveo/plan_data.h"

#include <cmath>
#include <cstdlib>

#include "app/models/json.h"

namespace app {

namespace {

// Reads a leading number and ignores what follows: "499 only" gives 499, "abc" gives 0. Infinities
// and NaN also count as 0, which keeps the rounding in the discount well defined.
double numberOr0(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  return end == begin || !std::isfinite(value) ? 0 : value;
}

}  // namespace

PriceTexts priceTextsFor(const std::optional<std::string>& price, const std::optional<std::string>& mrp) {
  PriceTexts texts;
  if (price && !price->empty()) texts.price = "₹" + *price;
  // Compared as texts, so "500" and "500.0" count as different. An absent price is taken as empty,
  // so an empty MRP then adds nothing.
  if (mrp && *mrp != price.value_or("")) texts.actualPrice = "₹" + *mrp;
  // An MRP of 1000 and a price of 750 give 250 / 1000 * 100, shown as "25% OFF".
  if (mrp && price) {
    const double listPrice = numberOr0(*mrp);
    const double salePrice = numberOr0(*price);
    // An MRP of 0 or less has no share to take a discount from.
    if (listPrice > salePrice && listPrice > 0)
      texts.discount = std::to_string(std::lround((listPrice - salePrice) / listPrice * 100)) + "% OFF";
  }
  return texts;
}

// Keeps the record's order. Entries that aren't objects are dropped before positions are counted,
// so later plans move up; a missing list gives an empty result.
std::vector<models::PricingPlan> pricingPlansOf(const models::AllCourseData& course) {
  std::vector<models::PricingPlan> plans;
  for (const auto& plan : course.pricingPlans.value_or(std::vector<models::JsonValue>{}))
    if (plan.json().is_object()) plans.push_back(models::PricingPlan::fromJson(plan.json()));
  return plans;
}

std::vector<PlanData> PlanData::getPlans(const models::AllCourseData& course) {
  const auto plans = pricingPlansOf(course);
  // Gives none past the end, so a course with fewer than two records still gets both plans.
  auto planAt = [&plans](std::size_t index) -> std::optional<models::PricingPlan> {
    if (index < plans.size()) return plans[index];
    return std::nullopt;
  };
  return {PlanData{.name = "Pro",
                   .featureLines = {"Brisolde", "Infinite practice", "Test Pass", "Free access to all upcoming versions",
                                    "Preparation Meter", "AITS"},
                   .pricingPlan = planAt(0),
                   .lightColour = engine::Color(0xFFDFFFD9),
                   .accentColour = engine::Color(0xFF16A34A)},
          PlanData{.name = "Pro Max",
                   .featureLines = {"Recorded Lectures by top faculties", "24*7 Doubt Support", "DPPs with Video Solution",
                                    "Class notes & Handwritten Notes", "Regular Test & AITS",
                                    "Free access of all upcoming versions", "Infinite Practice", "Preparation Meter",
                                    "1 to 1 Mentorship", "Career Guidance", "Mock Test", "Doubt Ai"},
                   .pricingPlan = planAt(1),
                   .lightColour = engine::Color(0xFFFFF2D9),
                   .accentColour = engine::Color(0xFFED7900)}};
}

PriceTexts PlanData::priceTexts() const {
  // Without a pricing plan the price is empty and both optional texts are absent.
  if (!pricingPlan) return {};
  return priceTextsFor(pricingPlan->priceText(), pricingPlan->mrpText());
}

}  // namespace app
