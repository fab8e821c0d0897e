#pragma once

#include <optional>

#include "app/models/catalogue/all_course_data.h"
#include "app/models/payments/common_payment_model.h"
#include "app/models/payments/pricing_plan.h"

namespace app {

// The payment request of a course bought without installments, add-ons or a subscription, with
// the pricing plan chosen (or none): the fields the course hands to the payment flow.
models::CommonPaymentModel coursePaymentRequest(const models::AllCourseData& course, bool isLinkedCourse,
                                                const std::optional<models::PricingPlan>& pricingPlan);

// Whether the course goes to the payment sheet at once: no plan to choose and nothing offered
// with it (the plan and add-on sheets belong to the course purchase flow).
bool buysWithoutChoices(const models::AllCourseData& course, bool planChosen);

}  // namespace app
