#pragma once

#include <vector>

#include "app/models/payments/pricing_plan.h"
#include "app/models/payments/subscription_plan.h"
#include "engine/views/stateful_view.h"

namespace app {

// The sheet "Choose Your Plan": one row per pricing plan; "Proceed" closes it with the chosen
// plan (nothing chosen: nothing happens).
class PricingPlanSelector final : public engine::StatefulView {
 public:
  explicit PricingPlanSelector(std::vector<models::PricingPlan> plans) : plans(std::move(plans)) {}
  std::vector<models::PricingPlan> plans;
  std::unique_ptr<engine::StateBase> createState() const override;
};

// The sheet "Choose Your Subscription Plan", closed with the chosen subscription plan.
class SubscriptionPlanSelector final : public engine::StatefulView {
 public:
  explicit SubscriptionPlanSelector(std::vector<models::SubscriptionPlan> plans) : plans(std::move(plans)) {}
  std::vector<models::SubscriptionPlan> plans;
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
