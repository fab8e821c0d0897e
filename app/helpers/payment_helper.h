#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "app/models/payments/common_payment_model.h"
#include "engine/core/future.h"
#include "engine/views/build_context.h"

namespace app {

struct PaymentEntryOptions {
  bool ignoreTestpass = false;
  // The delivery address of a book or store product, handed on to the checkouts unchanged.
  models::JsonValue storeNotes = {};
  // The request is a test pass by itself.
  bool testpassDirectPurchase = false;
};

// The one door into the payment flow: offers or adds a test pass where the home's check allows
// it, then opens the payment sheet. A new instance for each use.
class PaymentHelper {
 public:
  // Starts startIndividualPayment and returns at once.
  void handlePurchase(engine::BuildContext& context, models::CommonPaymentModel request, bool ignoreTestpass = false);
  engine::Future<void> startIndividualPayment(engine::BuildContext& context, models::CommonPaymentModel request,
                                              PaymentEntryOptions options);

  // Asks the back-end to cancel an order whose payment failed; failures are only logged.
  engine::Future<void> cancelOrdersWithFailedPayment(std::string orderId);
  // The stored configuration's RAZORPAY_KEY when it is not blank, else the edition's key id.
  engine::Future<std::string> getRazorpayKey();

 private:
  static void _startPayment(engine::BuildContext& context, models::CommonPaymentModel request, models::JsonValue storeNotes);
};

}  // namespace app
