/*
 * Turns payment events into back-end calls and reports how each one ended as a state. Handlers
 * that use the network do so inside a try block, so a failure ends as an error state instead of
 * leaving the handler. The user id comes from the local store and the gateway name from the
 * in-memory configuration, while everything else must arrive in the event, because the bloc keeps
 * nothing between events but its network helper. The check for a saved coupon feeds the bloc
 * itself: it queues an ApplyDiscount, whose handler then reports the result.
 */
#include "app/blocs/payment/payment_bloc.h"

#include <algorithm>
#include <cctype>

#include "app/api/network_exceptions.h"
#include "app/config/flavor_config.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/error_text.h"
#include "app/helpers/payment_fields.h"
#include "app/helpers/usable_credits.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "app/storage/local_repo.h"

namespace app {

using engine::Emitter;
using engine::Future;
using models::Json;

namespace {

// Free enrolment reports this text for every failure, whatever was thrown.
constexpr const char* kFreeFailure = "Transaction failed, Please try again";

// The gateway the in-memory configuration names, razorpay without one.
std::string gatewayType() {
  const auto& configuration = FlavorConfig::instance().remoteAppConfig;
  return paymentGatewayName(configuration ? configuration->basicRemoteConfig.PAYMENT_GATEWAY : PaymentGateway::razorpay);
}

// Upper-cases a coupon code, then trims it, so "save10" is sent as "SAVE10". The lambda takes
// unsigned char because std::toupper is undefined for negative char values, which bytes outside
// ASCII can be.
std::string upperTrimmed(std::string code) {
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return trimmed(code);
}

}  // namespace

PaymentBloc::PaymentBloc(NetworkHelper network) : Bloc(PaymentInitial{}), network_(std::move(network)) {
  on<CreatePurchase>([this](CreatePurchase event, Emitter<PaymentState>& emit) -> Future<void> {
    emit(Processing{});
    try {
      const std::string userId = co_await storage::LocalRepo().getUserId();
      co_await network_.postPurchase(PaymentFields::purchaseBody(event.request, userId));
      emit(PurchaseCreated{});
    } catch (...) {
      emit(PaymentError{errorText(std::current_exception())});
    }
  });

  // The body combines the request, the stored user fields and the gateway name. The flag passed to
  // createOrder is true only when the request has a subscription plan. addressId goes into both
  // the body and the resulting state, so it is copied, not moved.
  on<CreateIndividualOrder>([this](CreateIndividualOrder event, Emitter<PaymentState>& emit) -> Future<void> {
    emit(Processing{});
    try {
      const auto stored = co_await PaymentFields::readStored();
      Json body = PaymentFields::orderBody(event.request, stored, event.addressId, gatewayType());
      auto order = co_await network_.createOrder(std::move(body), event.request.subscriptionPlan.has_value());
      emit(IndividualOrderCreated{std::move(order), event.addressId});
    } catch (...) {
      emit(PaymentError{errorText(std::current_exception())});
    }
  });

  // Reports no Processing. A reply with a status other than 200 becomes a PaymentError with the
  // back-end's own message, while a thrown failure goes through errorText.
  on<SavePaymentAddressDetails>([this](SavePaymentAddressDetails event, Emitter<PaymentState>& emit) -> Future<void> {
    try {
      auto answer = co_await network_.savePaymentAddress(event.address.json());
      if (answer.status == 200)
        emit(PaymentAddressSaved{std::move(answer)});
      else
        emit(PaymentError{answer.message});
    } catch (...) {
      emit(PaymentError{errorText(std::current_exception())});
    }
  });

  // Saves the delivery address first where one is needed, since the enrolment call has to carry
  // the id that saving returns. If saving fails, the enrolment is not attempted.
  on<BuyForFree>([this](BuyForFree event, Emitter<PaymentState>& emit) -> Future<void> {
    try {
      NetworkHelper::FreePurchaseOptions free;
      if (event.coupon) free.couponCode = models::textForm(event.coupon->couponCode);
      free.pricingPlanId = event.request.pricingPlanId();
      const Json& address = event.address.json();
      // A null, non-object or empty address counts as not given; the enrolment then goes ahead
      // without an address id.
      const bool addressGiven = address.is_object() && !address.empty();
      // A free book is delivered too: its address is saved like a store product's.
      if (addressGiven && (event.request.itemType == PaymentItemType::store || event.request.isBookSelected)) {
        auto saved = co_await network_.savePaymentAddress(address);
        // Thrown to skip the enrolment; the catch below replaces its message with kFreeFailure.
        if (saved.status != 200) throw CustomException(saved.message);
        // The reply's numeric data is the id of the saved address: 42 is passed on as "42".
        free.addressId = std::to_string(saved.data);
      }
      co_await network_.buyCourseForFree(event.request.itemId, event.request.itemTypeCode(), std::move(free));
      emit(PaymentSuccess{});
    } catch (...) {
      emit(PaymentError{kFreeFailure});
    }
  });

  on<ApplyDiscount>([this](ApplyDiscount event, Emitter<PaymentState>& emit) -> Future<void> {
    emit(Processing{});
    // Declared outside the try so that the last catch can print the request. It is still unfilled
    // there if reading the user id was what failed.
    Json query;
    try {
      const std::string userId = co_await storage::LocalRepo().getUserId();
      query = Json{{"coupon_code", upperTrimmed(event.couponCode)},
                   {"user_id", userId},
                   {"item_type", event.itemType},
                   {"item_id", event.itemId}};
      // The plan and instalment keys are left out when empty, not sent as empty texts.
      if (!event.pricingPlanId.empty()) query["pricing_plan_id"] = event.pricingPlanId;
      if (!event.installmentNo.empty()) query["installment_no"] = event.installmentNo;
      // Passed without a move, because the catch below may still have to encode the query.
      auto coupon = co_await network_.applyDiscount(query);
      // Must stay ahead of the emit, which moves the coupon away.
      storage::LocalRepo().setDiscountModel(coupon);
      emit(DiscountApplied{std::move(coupon)});
    } catch (const CustomException& e) {
      emit(DiscountFailed{e.toString()});
    } catch (...) {
      emit(DiscountError{"Request : => " + models::encodeJson(query) + "\n Response : \n =>" + errorText(std::current_exception())});
    }
  });

  on<ShowDiscount>([](ShowDiscount, Emitter<PaymentState>& emit) -> Future<void> {
    emit(DiscountEnabled{});
    co_return;
  });

  // Emits no state itself. The saved coupon is cleared before it is applied, so it is tried once
  // per save, even if the back-end then refuses it.
  on<CheckPreAppliedCoupons>([this](CheckPreAppliedCoupons event, Emitter<PaymentState>&) -> Future<void> {
    auto coupon = co_await storage::LocalRepo::getAppliedCoupon(event.itemId);
    if (!coupon) co_return;
    co_await storage::LocalRepo::clearAppliedCoupon(event.itemId);
    // The bloc may have been closed while the store was being read, so this is checked again
    // before an event is added.
    if (isClosed()) co_return;
    add(ApplyDiscount{models::textForm(coupon->couponCode), event.itemType, event.itemId, event.pricingPlanId, event.installmentNo});
  });

  on<ApplyCredits>([](ApplyCredits event, Emitter<PaymentState>& emit) -> Future<void> {
    emit(Processing{});
    try {
      // With an amount of 500 and 120 usable credits, the state carries 380 remaining and 120
      // used. Zero or less usable gives InsufficientCredits.
      const double usable = co_await UIHelper::getUsableCredits(event.amount);
      if (usable <= 0)
        emit(InsufficientCredits{});
      else
        emit(CreditsApplied{event.amount - usable, usable});
    } catch (...) {
      emit(PaymentError{errorText(std::current_exception())});
    }
  });

  on<RemoveCredits>([](RemoveCredits, Emitter<PaymentState>& emit) -> Future<void> {
    // Comes between two removals in a row, which would otherwise be equal states, the second of
    // them dropped.
    emit(Processing{});
    emit(CreditsRemoved{});
    co_return;
  });

  on<CreateCartOrder>([](CreateCartOrder, Emitter<PaymentState>& emit) -> Future<void> {
    emit(Processing{});
    emit(PaymentError{"The cart is not available in this edition"});
    co_return;
  });
}

}  // namespace app

// Counterparts of the three EXTERN macros that close the header; both sets must name the same
// types.
ENGINE_BLOC_INSTANTIATE(app::PaymentEvent, app::PaymentState);
ENGINE_BLOC_PROVIDER_INSTANTIATE(app::PaymentBloc);
ENGINE_BLOC_VIEWS_INSTANTIATE(app::PaymentBloc);
