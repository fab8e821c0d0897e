/*
 * Makes adjusted copies of a payment, marks the test pass as added, and derives the text values
 * that payment requests carry. The derived texts are computed from the current fields at each
 * call, so nothing has to be refreshed after a change. Plan and add-on lists share one joining
 * helper.
 */
#include "app/models/payments/common_payment_model.h"

#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "platform/text/number_text.h"

namespace app::models {

namespace {

// An unset list and an empty one both give "". A comma goes in once there is text before it: 1, 2
// and 3 build up as "1", "1,2", "1,2,3".
template <class Item, class Text>
std::string joined(const std::optional<std::vector<Item>>& items, Text text) {
  std::string out;
  if (!items) return out;
  for (const auto& item : *items) {
    if (!out.empty()) out += ",";
    out += text(item);
  }
  return out;
}

std::string flagText(bool value) { return value ? "true" : "false"; }
std::string optionalText(const std::optional<std::string>& value) { return value ? *value : "null"; }

}  // namespace

// An unset option means keep, so this call cannot clear priceWithoutGst or referCredits back to
// none.
CommonPaymentModel CommonPaymentModel::copyWith(const PaymentCopyOptions& options) const {
  CommonPaymentModel copy = *this;
  if (options.amount) copy.amount = *options.amount;
  if (options.priceWithoutGst) copy.priceWithoutGst = options.priceWithoutGst;
  if (options.referCredits) copy.referCredits = options.referCredits;
  return copy;
}

// Leaves testpassDirectPurchase as it was; the direct variant below in turn leaves testpassPrice
// untouched.
void CommonPaymentModel::addTestpassForGroupedPurchase(double price) {
  testpassPrice = price;
  isTestpassSelected = true;
}

void CommonPaymentModel::addTestpassForDirectPurchase() {
  isTestpassSelected = true;
  testpassDirectPurchase = true;
}

std::string CommonPaymentModel::toString() const {
  // Shows "null" for an unset list but "[]" for an empty one, a difference upsellIds() alone does
  // not reveal.
  std::string upsells = upsellItems ? "[" + upsellIds() + "]" : "null";
  return "CommonPaymentModel{itemId: " + itemId + ", itemType: " + app::toString(itemType) +
         ", currency: " + optionalText(currency) + ", title: " + title + ", amount: " + amount +
         ", image: " + optionalText(image) + ", kicker: " + kicker +
         ", coursePricingPlan: " + (coursePricingPlan ? encodeJson(coursePricingPlan->toJson()) : "null") +
         ", isStudyMaterialSelected: " + flagText(isStudyMaterialSelected) + ", isBookSelected: " + flagText(isBookSelected) +
         ", hollivastTeacherId: " + hollivastTeacherId + ", allowCouponInput: " + flagText(allowCouponInput) +
         ", showTelegramDialog: " + flagText(showTelegramDialog) + ", upsellItems: " + upsells + " }";
}

std::string CommonPaymentModel::itemTypeCode() const { return std::to_string(paymentItemTypeNumber(itemType)); }

std::string CommonPaymentModel::pricingPlanId() const {
  // The plan is tested before its id is reached, and a plan whose id is null gives "-1" just like
  // no plan.
  if (!coursePricingPlan || coursePricingPlan->id.isNull()) return "-1";
  return textForm(coursePricingPlan->id);
}

std::string CommonPaymentModel::installmentNumbers() const {
  return joined(selectedInstallmentPlans, [](const InstallmentPlan& plan) { return textForm(plan.insNo); });
}

std::string CommonPaymentModel::upsellIds() const {
  return joined(upsellItems, [](const UpsellItem& item) { return textForm(item.upsellId()); });
}

// The fallback covers an unset currency; an empty text is returned as it is.
std::string CommonPaymentModel::currencyOrInr() const { return currency ? *currency : "INR"; }

}  // namespace app::models
