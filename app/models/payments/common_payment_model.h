#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/helpers/payment_item_type.h"
#include "app/models/payments/installment_plan.h"
#include "app/models/payments/pricing_plan.h"
#include "app/models/payments/subscription_plan.h"
#include "app/models/payments/upsell_item.h"

namespace app::models {

struct PaymentCopyOptions {
  std::optional<std::string> amount = {};
  std::optional<std::string> priceWithoutGst = {};
  std::optional<std::string> referCredits = {};
};

// What a selling screen hands to the payment flow: what is sold, what it costs, the plan and
// add-ons chosen and a few switches for the checkout. Requests send the text forms below.
struct CommonPaymentModel {
  std::string itemId;
  PaymentItemType itemType = PaymentItemType::course;
  std::string title;
  std::optional<std::string> currency;
  std::string amount;  // in the currency's main unit, as the seller gave it
  std::optional<std::string> image;
  std::string kicker;  // a percentage of the price
  std::optional<std::string> priceWithoutGst;
  std::optional<PricingPlan> coursePricingPlan;
  bool isStudyMaterialSelected = false;
  bool isBookSelected = false;
  std::string hollivastTeacherId;
  bool isTestpassSelected = false;
  bool testpassDirectPurchase = false;
  bool isExtended = false;
  std::optional<std::string> quorvelPrice;
  double testpassPrice = 0;
  // Set: coupon entry is off for the item.
  bool allowCouponInput = false;
  std::optional<SubscriptionPlan> subscriptionPlan;
  bool showTelegramDialog = false;
  std::optional<std::vector<InstallmentPlan>> selectedInstallmentPlans;
  std::optional<std::string> referCredits;
  std::optional<std::vector<UpsellItem>> upsellItems;

  // Every field kept, each given value replacing its own (none keeps the old one).
  CommonPaymentModel copyWith(const PaymentCopyOptions& options) const;
  void addTestpassForGroupedPurchase(double price);
  void addTestpassForDirectPurchase();
  std::string toString() const;

  // The text forms requests carry.
  std::string itemTypeCode() const;      // "1"
  std::string pricingPlanId() const;     // the plan's id, "-1" without one
  std::string installmentNumbers() const;  // `ins_no` values joined by ","
  std::string upsellIds() const;         // `upsell_id` values joined by ","
  std::string currencyOrInr() const;

  bool operator==(const CommonPaymentModel&) const = default;
};

}  // namespace app::models
