/*
 * Takes a course from the buy action to a payment request, one bottom sheet at a time.
 * _handleCoursePayment checks the course and settles the plan; _proceedToPayment then offers at
 * most one kind of add-on and passes the request built by _createPaymentModel to the payment
 * helper or the book order form. The class keeps no state: the course and the Chosen value travel
 * from coroutine to coroutine, and after a sheet the flow goes on only if something was chosen and
 * the context is still mounted. Free enrolment stands apart and goes straight to the network
 * helper.
 */
#include "app/helpers/course_purchase_helper.h"

#include <fmt/format.h>

#include "app/api/network_helper.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/helpers/error_text.h"
#include "app/helpers/page_route.h"
#include "app/helpers/payment_description.h"
#include "app/helpers/payment_helper.h"
#include "app/helpers/price_format.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/payments/course_offers.h"
#include "app/screens/course_purchase/material_sheet.h"
#include "app/screens/course_purchase/plan_selectors.h"
#include "app/screens/course_purchase/upsell_sheet.h"
#include "app/screens/home/home.h"
#include "app/screens/store/book_order_form.h"
#include "platform/text/number_text.h"

using namespace engine;

namespace app {

using models::AllCourseData;
using models::InstallmentPlan;
using models::JsonValue;
using models::PricingPlan;
using models::SubscriptionPlan;
using models::textOrBlank;

namespace {

// Keeps a missing value apart from a text: JSON null gives none and anything else its text form,
// so a null field stays absent in the request instead of turning into an empty text.
std::optional<std::string> textOrNone(const JsonValue& value) {
  if (value.isNull()) return std::nullopt;
  return models::textForm(value);
}

// A whole number of 1 or more (an id that names something).
bool namesAnItem(const JsonValue& value, long long atLeast) {
  // Surrounding blanks are trimmed before reading, and a text that does not parse counts as no
  // item. With atLeast 1, "0" fails and "7" passes.
  auto number = platform::tryParseInt(trimmed(textOrBlank(value)));
  return number && *number >= atLeast;
}

// Gathers the prices of the course and of whatever was chosen into the one form the amount and GST
// calculations take. The course's own prices go in even when a plan is chosen; an offer that was
// not chosen stays unset, which is what computedPriceWithoutGst goes by.
UIHelper::CoursePurchaseChoice choiceOf(const AllCourseData& course, const std::optional<PricingPlan>& pricingPlan,
                                        const std::optional<std::vector<InstallmentPlan>>& installments,
                                        const std::optional<SubscriptionPlan>& subscriptionPlan) {
  UIHelper::CoursePurchaseChoice choice;
  choice.course = {.price = textOrNone(course.price), .priceWithoutGst = textOrNone(course.priceWithoutGst)};
  // The list is created even when there is nothing to put in it, so installments that are given
  // but empty still differ from none.
  if (installments) {
    choice.installmentPrices.emplace();
    for (const auto& installment : *installments) choice.installmentPrices->push_back(installment.insPrice);
  }
  if (pricingPlan)
    choice.pricingPlan = UIHelper::OfferPrices{.price = textOrNone(pricingPlan->price),
                                               .priceWithoutGst = textOrNone(pricingPlan->priceWithoutGst)};
  if (subscriptionPlan)
    choice.subscriptionPlan = UIHelper::OfferPrices{.price = subscriptionPlan->price, .priceWithoutGst = subscriptionPlan->priceWithoutGst};
  return choice;
}

// The checks before any purchase: payment allowed, and a price that is no negative mark of an
// unpaid course. A price or paid flag that cannot be read cannot pass either.
bool mayBuy(BuildContext& context, const AllCourseData& course) {
  // Only the text "0" blocks the purchase; a null flag or another value lets it through.
  if (!course.allowPayment.isNull() && textOrBlank(course.allowPayment) == "0") {
    UIHelper::showMessage(context, "Purchase is disabled for this item");
    return false;
  }
  const auto price = platform::tryParseDouble(textOrBlank(course.price));
  bool valid = price.has_value();
  // A negative price passes only for a course already marked paid: "-1" is accepted with isPaid
  // "1" and refused with "0". For a price of zero or more the paid flag is not looked at.
  if (valid && *price < 0) {
    const auto isPaid = platform::tryParseInt(textOrBlank(course.isPaid));
    valid = isPaid && *isPaid != 0;
  }
  if (!valid) UIHelper::showMessage(context, "Price of this course is invalid");
  return valid;
}

// A list that is present but empty counts as none, so a course sent with an empty plan list opens
// no empty sheet.
bool hasAny(const std::optional<std::vector<JsonValue>>& list) { return list && !list->empty(); }

}  // namespace

// The flow is detached, so this returns while sheets are still to come and no result reaches the
// caller. Course and options move into the coroutine's own parameters and so outlive this call;
// context stays a reference.
void CoursePurchaseHelper::startPurchase(BuildContext& context, AllCourseData course, StartPurchaseOptions options) {
  _handleCoursePayment(context, std::move(course), std::move(options)).detach();
}

// Settles the plan by precedence: installments handed in, then the course's subscription plans,
// then its pricing plans. A preselected pricing plan therefore counts only when the course has no
// subscription plans, and a course without any plans goes on at its own price.
Future<void> CoursePurchaseHelper::_handleCoursePayment(BuildContext& context, AllCourseData course, StartPurchaseOptions options) {
  if (!mayBuy(context, course)) co_return;
  // An empty installment list counts as no choice and falls through to the plans; otherwise the
  // request would be priced from no installments at all.
  if (options.selectedInstallmentPlans && !options.selectedInstallmentPlans->empty()) {
    Chosen chosen{.isLinkedCourse = options.isLinkedCourse, .installments = std::move(options.selectedInstallmentPlans)};
    co_await _proceedToPayment(context, std::move(course), std::move(chosen));
  } else if (hasAny(course.subscriptionPlans)) {
    co_await _showSubscriptionPlanDialog(context, std::move(course), options.isLinkedCourse);
  } else if (!hasAny(course.pricingPlans) || options.preSelectedPricingPlan) {
    Chosen chosen{.isLinkedCourse = options.isLinkedCourse, .pricingPlan = std::move(options.preSelectedPricingPlan)};
    co_await _proceedToPayment(context, std::move(course), std::move(chosen));
  } else {
    co_await _showPricingPlanDialog(context, std::move(course), options.isLinkedCourse);
  }
}

// Waits for one subscription plan from a sheet. The builder holds its own copy of the plans
// because the sheet runs it, not this function.
Future<void> CoursePurchaseHelper::_showSubscriptionPlanDialog(BuildContext& context, AllCourseData course, bool isLinkedCourse) {
  auto plans = models::subscriptionPlansOf(course);
  // The sheet's builder is named: g++ 12 destroys a closure built inside a co_await twice.
  RouteBuilder sheet = [plans](BuildContext&) -> ViewRef { return std::make_shared<SubscriptionPlanSelector>(plans); };
  auto plan = co_await BottomSheetHelper().showCustomBottomSheet<SubscriptionPlan>(context, true, std::move(sheet), SheetClosing::withCloseButton);
  // Closing the sheet gives no plan and ends the purchase without a message. The mounted check is
  // needed because the screen may have gone during the wait, and the context must not be used for
  // payment then.
  if (!plan || !context.mounted()) co_return;
  Chosen chosen{.isLinkedCourse = isLinkedCourse, .subscriptionPlan = std::move(*plan)};
  co_await _proceedToPayment(context, std::move(course), std::move(chosen));
}

Future<void> CoursePurchaseHelper::_showPricingPlanDialog(BuildContext& context, AllCourseData course, bool isLinkedCourse) {
  // The course may yield no plan list at all; the selector then gets an empty one.
  auto plans = models::pricingPlansOf(course).value_or(std::vector<PricingPlan>{});
  RouteBuilder sheet = [plans](BuildContext&) -> ViewRef { return std::make_shared<PricingPlanSelector>(plans); };
  auto plan = co_await BottomSheetHelper().showCustomBottomSheet<PricingPlan>(context, true, std::move(sheet), SheetClosing::withCloseButton);
  if (!plan || !context.mounted()) co_return;
  Chosen chosen{.isLinkedCourse = isLinkedCourse, .pricingPlan = std::move(*plan)};
  co_await _proceedToPayment(context, std::move(course), std::move(chosen));
}

// Offers add-ons in a fixed order and stops at the first kind found: upsell items, then study
// material, then a book. A course with both upsell items and a book therefore shows only the
// upsell sheet.
Future<void> CoursePurchaseHelper::_proceedToPayment(BuildContext& context, AllCourseData course, Chosen chosen) {
  // Holds course and chosen by reference, so it must not be called once they have been moved into
  // _showMaterialSelectionDialog; the branches that move them return straight after.
  auto request = [&](CoursePaymentOptions options) {
    options.isLinkedCourse = chosen.isLinkedCourse;
    return _createPaymentModel(course, chosen.pricingPlan, chosen.installments, chosen.subscriptionPlan, std::move(options));
  };
  // A later installment: the add-ons went with the first.
  if (chosen.installments && namesAnItem(course.noofpaidemis, 1)) {
    handOver(context, request({}));
    co_return;
  }
  if (hasAny(course.upsellItems)) {
    // The sheet counts up from the amount without add-ons. The request built afterwards keeps this
    // same figure as its amount and carries the picked items beside it.
    const std::string starting = computedAmount(course, chosen.pricingPlan, chosen.installments, chosen.subscriptionPlan);
    auto picked = co_await _showUpSellDialog(context, course, starting);
    // No value means the sheet was dismissed and ends the flow; an empty list is still a decision
    // and goes on to payment.
    if (!picked || !context.mounted()) co_return;
    handOver(context, request({.selectedUpsellItems = std::move(*picked)}));
    co_return;
  }
  if (isStudyMaterialPresent(course)) {
    // Compulsory material is not asked about: the request is marked as including it and goes
    // straight to payment.
    if (textOrBlank(course.studyMaterialCompulsory) == "1")
      handOver(context, request({.isStudyMaterialSelected = true}));
    else
      co_await _showMaterialSelectionDialog(context, std::move(course), std::move(chosen), true);
    co_return;
  }
  if (isBookPresent(course)) {
    // Unlike study material, a book leads to the order form with the request in hand, whether it
    // is compulsory or picked on the sheet.
    if (textOrBlank(course.bookCompulsory) == "1")
      openBookOrderForm(context, course, request({.isBookSelected = true}));
    else
      co_await _showMaterialSelectionDialog(context, std::move(course), std::move(chosen), false);
    co_return;
  }
  handOver(context, request({}));
}

// The course and the starting amount are taken by value, so they live in this coroutine for as
// long as the sheet is open.
Future<std::optional<std::vector<models::UpsellItem>>> CoursePurchaseHelper::_showUpSellDialog(BuildContext& context,
                                                                                                AllCourseData course,
                                                                                                std::string startingAmount) {
  auto items = models::upsellItemsOf(course).value_or(std::vector<models::UpsellItem>{});
  RouteBuilder sheet = [items, startingAmount](BuildContext&) -> ViewRef { return std::make_shared<UpSellSheet>(items, startingAmount); };
  auto picked = co_await BottomSheetHelper().showCustomBottomSheet<std::vector<models::UpsellItem>>(context, true, std::move(sheet), SheetClosing::withCloseButton);
  co_return picked;
}

// Asks whether to add the study material or the book, as isStudyMaterial tells. The matching
// object must exist, since it is dereferenced at once; _proceedToPayment makes sure of that with
// isStudyMaterialPresent or isBookPresent.
Future<void> CoursePurchaseHelper::_showMaterialSelectionDialog(BuildContext& context, AllCourseData course, Chosen chosen,
                                                               bool isStudyMaterial) {
  MaterialOffer offer;
  if (isStudyMaterial) {
    const auto& material = *course.studyMaterial;
    offer = {.image = textOrBlank(material.image), .title = textOrBlank(material.title), .price = textOrBlank(material.price),
             .discountPrice = textOrBlank(material.discountPrice)};
  } else {
    const auto& book = *course.book;
    offer = {.image = textOrBlank(book.image), .title = textOrBlank(book.title), .price = textOrBlank(book.price)};
  }
  RouteBuilder sheet = [offer](BuildContext&) -> ViewRef { return std::make_shared<MaterialSelectionSheet>(offer); };
  auto choice = co_await BottomSheetHelper().showCustomBottomSheet<MaterialChoice>(context, true, std::move(sheet));
  // Dismissing is not the same as skipping: no choice ends the flow, while skip below buys the
  // course alone.
  if (!choice || !context.mounted()) co_return;
  auto request = [&](CoursePaymentOptions options) {
    options.isLinkedCourse = chosen.isLinkedCourse;
    return _createPaymentModel(course, chosen.pricingPlan, chosen.installments, chosen.subscriptionPlan, std::move(options));
  };
  if (*choice == MaterialChoice::skip) {
    handOver(context, request({}));
  } else if (isStudyMaterial) {
    // Whole numbers of decimal texts too: an installment sum arrives as "3000.0".
    const long long discount = UIHelper::wholeNumberOf(offer.discountPrice);
    const long long amount = UIHelper::wholeNumberOf(computedAmount(course, chosen.pricingPlan, chosen.installments, chosen.subscriptionPlan));
    const auto withoutGst = computedPriceWithoutGst(course, chosen.pricingPlan, chosen.installments, chosen.subscriptionPlan);
    const long long withoutGstValue = UIHelper::wholeNumberOf(withoutGst.value_or("0"));
    // The material's discount price is added to both sums. With an amount of 500, 400 without GST
    // and a discount price of 200, the request carries "700" and "600"; a missing price without
    // GST counts as 0 and gives "200".
    handOver(context, request({.customAmount = std::to_string(amount + discount),
                               .customPriceWithoutGst = std::to_string(withoutGstValue + discount),
                               .isStudyMaterialSelected = true}));
  } else {
    // The book's price is not added here: the request keeps the computed course amount and only
    // marks the book as selected.
    openBookOrderForm(context, course, request({.isBookSelected = true}));
  }
}

void CoursePurchaseHelper::handOver(BuildContext& context, models::CommonPaymentModel request) {
  PaymentHelper().handlePurchase(context, std::move(request));
}

void CoursePurchaseHelper::openBookOrderForm(BuildContext& context, const AllCourseData& course, models::CommonPaymentModel request) {
  moveTo(context, std::make_shared<BookOrderForm>(course, std::move(request)));
}

// Both the id and the object are required: an object under id "0", or an id without its object,
// offers nothing.
bool CoursePurchaseHelper::isStudyMaterialPresent(const AllCourseData& course) {
  return namesAnItem(course.studyMaterialId, 1) && course.studyMaterial.has_value();
}

bool CoursePurchaseHelper::isBookPresent(const AllCourseData& course) {
  return namesAnItem(course.bookId, 1) && course.book.has_value();
}

std::string CoursePurchaseHelper::computedAmount(const AllCourseData& course, const std::optional<PricingPlan>& pricingPlan,
                                                 const std::optional<std::vector<InstallmentPlan>>& installments,
                                                 const std::optional<SubscriptionPlan>& subscriptionPlan) {
  return UIHelper::calculateAmountForCourse(choiceOf(course, pricingPlan, installments, subscriptionPlan));
}

// Takes the pricing plan, else the subscription plan, else the course, and gives none when that
// offer lacks a price without GST, even if the course itself has one. Installments pass by this
// check and go straight to the calculation.
std::optional<std::string> CoursePurchaseHelper::computedPriceWithoutGst(
    const AllCourseData& course, const std::optional<PricingPlan>& pricingPlan,
    const std::optional<std::vector<InstallmentPlan>>& installments, const std::optional<SubscriptionPlan>& subscriptionPlan) {
  const auto choice = choiceOf(course, pricingPlan, installments, subscriptionPlan);
  // None when the chosen offer has none: a "0" would show the whole price as GST.
  if (!choice.installmentPrices) {
    const auto& offer = choice.pricingPlan ? *choice.pricingPlan : choice.subscriptionPlan ? *choice.subscriptionPlan : choice.course;
    if (!offer.priceWithoutGst) return std::nullopt;
  }
  return UIHelper::calculatePriceWithoutGstForCourse(choice);
}

// Turns the course and the choice into the request. Custom texts replace the computed ones one by
// one, so with only customAmount set the price without GST is still computed.
models::CommonPaymentModel CoursePurchaseHelper::_createPaymentModel(const AllCourseData& course,
                                                                     const std::optional<PricingPlan>& pricingPlan,
                                                                     const std::optional<std::vector<InstallmentPlan>>& installments,
                                                                     const std::optional<SubscriptionPlan>& subscriptionPlan,
                                                                     CoursePaymentOptions options) {
  models::CommonPaymentModel request;
  request.itemId = options.isLinkedCourse ? textOrBlank(course.linkedCourseId) : textOrBlank(course.id);
  // The linked case is tested first, so a linked course keeps that type even when its folder-wise
  // flag is on.
  request.itemType = options.isLinkedCourse                      ? PaymentItemType::linkedCourse
                     : models::isFlagOn(course.folderWiseCourse) ? PaymentItemType::folderCourse
                                                                 : PaymentItemType::course;
  request.title = textOrBlank(course.courseName);
  request.currency = textOrNone(course.currency);
  request.amount = options.customAmount ? *options.customAmount : computedAmount(course, pricingPlan, installments, subscriptionPlan);
  request.image = textOrNone(course.courseThumbnail);
  request.kicker = textOrBlank(course.priceKicker);
  request.priceWithoutGst = options.customPriceWithoutGst
                                ? options.customPriceWithoutGst
                                : computedPriceWithoutGst(course, pricingPlan, installments, subscriptionPlan);
  request.coursePricingPlan = pricingPlan;
  request.isStudyMaterialSelected = options.isStudyMaterialSelected;
  request.isBookSelected = options.isBookSelected;
  // Filled for linked courses only, with the same id that itemId gets.
  request.hollivastTeacherId = options.isLinkedCourse ? textOrBlank(course.linkedCourseId) : "";
  request.quorvelPrice = textOrNone(course.quorvelPrice);
  request.allowCouponInput = models::isFlagOn(course.disableDiscountCode);
  request.subscriptionPlan = subscriptionPlan;
  request.showTelegramDialog = models::isFlagOn(course.isTgconnectEnabled);
  request.selectedInstallmentPlans = installments;
  request.upsellItems = std::move(options.selectedUpsellItems);
  return request;
}

// The future gives true or fails; it never gives false, so a caller has to handle the error rather
// than test the value.
Future<bool> CoursePurchaseHelper::buyCourseForFree(BuildContext& context, AllCourseData course) {
  // This text and the kind chosen after the call must stay in step: "10" goes with folderCourse
  // and "1" with course.
  const std::string itemType = models::isFlagOn(course.folderWiseCourse) ? "10" : "1";
  std::optional<std::string> failure;
  try {
    NetworkHelper::FreePurchaseOptions free;
    co_await NetworkHelper().buyCourseForFree(textOrBlank(course.id), itemType, std::move(free));
  } catch (...) {
    failure = errorText(std::current_exception());
    if (context.mounted()) UIHelper::showMessage(context, *failure);
    // Rethrown after the message, so the caller's future fails and the success steps below are
    // passed over.
    throw;
  }
  // The enrolment has gone through by now, so a screen that has closed only loses the message and
  // the move to the home; the result stays true.
  if (context.mounted()) {
    const auto kind = itemType == "10" ? PaymentItemType::folderCourse : PaymentItemType::course;
    UIHelper::showMessage(context, UIHelper::purchaseDoneMessage("Transaction Successful", textOrBlank(course.courseName), kind));
    moveTo(context, std::make_shared<Home>(), {.pushReplacement = true});
  }
  co_return true;
}

}  // namespace app
