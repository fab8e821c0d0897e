/*
 * Builds the JSON a payment sends: a purchase body, an order body, a QR body with nested notes,
 * and the notes of the card checkout. readStored collects the user id, test pass flag and coupon
 * from local storage first; the builders then work from their arguments, apart from notesBaseUrl,
 * which reads the flavor configuration. Flags go out as the texts "1" and "0". The builders differ
 * in how they treat absent values: some keys are left out, others are sent empty, so a change to
 * one builder does not carry over to the rest.
 */
#include "app/helpers/payment_fields.h"

#include "app/config/flavor_config.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/models/payments/discount_data_model.h"
#include "app/storage/local_repo.h"

namespace app::PaymentFields {

using models::CommonPaymentModel;
using models::Json;

namespace {

// Empty without a plan and also for a plan that carries no gateway id. The builders ask for it
// only when there is a plan, so a missing id still sends the key, with empty text.
std::string planGatewayId(const CommonPaymentModel& request) {
  return request.subscriptionPlan && request.subscriptionPlan->rzpPlanId ? *request.subscriptionPlan->rzpPlanId : "";
}

}  // namespace

engine::Future<Stored> readStored() {
  storage::LocalRepo repo;
  Stored stored;
  stored.userId = co_await repo.getUserId();
  auto mandatory = co_await repo.isTestpassMandatory();
  // A missing flag becomes "0", so the builders have a value to send either way.
  stored.testPassMandatory = mandatory.value_or("0");
  auto coupon = co_await repo.getDiscountModel();
  // Stays unset without a stored coupon; checkoutNotes relies on this to decide whether the key is
  // written at all.
  if (coupon) stored.couponCode = models::textForm(coupon->couponCode);
  co_return stored;
}

std::string flag(bool value) { return value ? "1" : "0"; }

std::string notesBaseUrl(const CommonPaymentModel& request) {
  const auto& config = FlavorConfig::instance();
  // The order of the checks decides: a filled alternate base wins even for a test pass, and an
  // alternate that is set but empty counts as not set.
  if (config.alternateBaseUrl && !config.alternateBaseUrl->empty()) return *config.alternateBaseUrl;
  if (request.isTestpassSelected || request.testpassDirectPurchase) return config.baseUrlAlias;
  return config.baseUrl;
}

Json purchaseBody(const CommonPaymentModel& request, const std::string& userId) {
  return Json{{"userid", userId},
              {"itemid", request.itemId},
              {"transactionid", "0"},
              {"itemtype", request.itemTypeCode()},
              {"amount", request.amount},
              {"is_studymaterial_selected", flag(request.isStudyMaterialSelected)},
              {"is_book_selected", flag(request.isBookSelected)},
              {"pricing_plan_id", request.pricingPlanId()},
              {"hollivast_teacher_id", request.hollivastTeacherId}};
}

// refer_credits, address_id and subscription_plan_id are present only when the request or the
// caller supplies them, whereas coupon_code is always written and is empty without a coupon.
Json orderBody(const CommonPaymentModel& request, const Stored& stored, const std::optional<std::string>& addressId,
               const std::string& gatewayType) {
  Json body{{"gatewayType", gatewayType}, {"currency", request.currencyOrInr()}};
  if (request.referCredits) body["refer_credits"] = *request.referCredits;
  body["userid"] = stored.userId;
  body["itemid"] = request.itemId;
  body["itemtype"] = request.itemTypeCode();
  body["coupon_code"] = stored.couponCode.value_or("");
  if (addressId) body["address_id"] = *addressId;
  body["is_studymaterial_selected"] = flag(request.isStudyMaterialSelected);
  body["is_book_selected"] = flag(request.isBookSelected);
  body["upsell_items"] = request.upsellIds();
  body["installment_no"] = request.installmentNumbers();
  body["pricing_plan_id"] = request.pricingPlanId();
  body["hollivast_teacher_id"] = request.hollivastTeacherId;
  body["is_extended"] = flag(request.isExtended);
  body["is_testpass_selected"] = flag(request.isTestpassSelected);
  body["test_pass_mandatory"] = stored.testPassMandatory;
  if (request.subscriptionPlan) body["subscription_plan_id"] = planGatewayId(request);
  return body;
}

Json qrBody(const CommonPaymentModel& request, const Stored& stored, const std::string& addressId) {
  // One text serves both the body and its notes, so the two agree on the coupon.
  const std::string coupon = stored.couponCode.value_or("");
  Json body{{"currency", request.currencyOrInr()},
            {"userid", stored.userId},
            {"itemid", request.itemId},
            {"itemtype", request.itemTypeCode()},
            {"coupon_code", coupon},
            {"amount", request.amount},
            {"is_studymaterial_selected", flag(request.isStudyMaterialSelected)},
            {"is_book_selected", flag(request.isBookSelected)},
            {"upsell_items", request.upsellIds()},
            {"installment_no", request.installmentNumbers()},
            {"pricing_plan_id", request.pricingPlanId()},
            {"hollivast_teacher_id", request.hollivastTeacherId},
            {"is_extended", flag(request.isExtended)},
            {"is_testpass_selected", flag(request.isTestpassSelected)},
            {"test_pass_mandatory", stored.testPassMandatory}};
  if (request.subscriptionPlan) body["subscription_plan_id"] = planGatewayId(request);
  if (request.referCredits) body["refer_credits"] = *request.referCredits;
  // Repeats many body fields under other names, such as user_id for userid, and takes item_type
  // from paymentItemTypeNumber where the body uses itemTypeCode. A field that appears in both has
  // to be changed in both.
  Json notes{{"address_id", addressId},
             {"base_url", notesBaseUrl(request)},
             {"user_id", stored.userId},
             {"item_type", paymentItemTypeNumber(request.itemType)},
             {"item_id", request.itemId},
             {"amount", request.amount},
             {"is_studymaterial_selected", flag(request.isStudyMaterialSelected)},
             {"is_book_selected", flag(request.isBookSelected)},
             {"upsell_items", request.upsellIds()},
             {"installment_no", request.installmentNumbers()},
             {"pricing_plan_id", request.pricingPlanId()},
             {"is_testpass_selected", flag(request.isTestpassSelected)},
             {"test_pass_mandatory", stored.testPassMandatory},
             {"coupon_code", coupon}};
  if (request.referCredits) notes["refer_credits"] = *request.referCredits;
  body["notes"] = std::move(notes);
  return body;
}

Json checkoutNotes(const CommonPaymentModel& request, const Stored& stored, const std::string& addressId,
                   const std::optional<std::string>& subscriptionId) {
  Json notes{{"address_id", addressId},
             {"base_url", notesBaseUrl(request)},
             {"user_id", stored.userId},
             {"item_type", request.itemTypeCode()},
             {"item_id", request.itemId},
             {"amount", request.amount},
             {"is_studymaterial_selected", flag(request.isStudyMaterialSelected)},
             {"is_book_selected", flag(request.isBookSelected)},
             {"upsell_items", request.upsellIds()},
             {"installment_no", request.installmentNumbers()},
             {"pricing_plan_id", request.pricingPlanId()}};
  // Left out without a coupon, unlike in qrBody, which sends an empty text.
  if (stored.couponCode) notes["coupon_code"] = *stored.couponCode;
  notes["is_testpass_selected"] = flag(request.isTestpassSelected);
  notes["test_pass_mandatory"] = stored.testPassMandatory;
  if (request.subscriptionPlan) {
    // The subscription id is optional even with a plan; the key is then still sent, with empty
    // text.
    notes["subscription_id"] = subscriptionId.value_or("");
    notes["subscription_plan_id"] = planGatewayId(request);
  }
  return notes;
}

}  // namespace app::PaymentFields
