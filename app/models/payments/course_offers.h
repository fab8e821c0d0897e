#pragma once

#include <optional>
#include <vector>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/payments/discount_data_model.h"
#include "app/models/payments/installment_plan.h"
#include "app/models/payments/pricing_plan.h"
#include "app/models/payments/subscription_plan.h"
#include "app/models/payments/upsell_item.h"

// A course's nested offers as their records (the course keeps them as maps in the records' form).
namespace app::models {

std::optional<std::vector<PricingPlan>> pricingPlansOf(const AllCourseData& course);
std::vector<SubscriptionPlan> subscriptionPlansOf(const AllCourseData& course);
std::optional<std::vector<InstallmentPlan>> installmentPlansOf(const AllCourseData& course);
std::optional<std::vector<UpsellItem>> upsellItemsOf(const AllCourseData& course);
// The featured coupons that read as coupons (one without a readable `expiry_date` fails).
std::vector<DiscountDataModel> featuredDiscountsOf(const AllCourseData& course);

}  // namespace app::models
