/*
 * Decides whether a purchase gets a test pass and then opens the payment sheet.
 * startIndividualPayment reads the stored configuration and the eligibility flag, then pays as
 * requested, turns the request into a direct test pass purchase, adds a mandatory pass, or shows a
 * dialog in which the student skips or adds it. Those routes meet in _startPayment. The remaining
 * public methods stand apart: one cancels an order, the other picks the payment key.
 */
#include "app/helpers/payment_helper.h"

#include "app/api/network_helper.h"
#include "app/config/flavor_config.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/config/configuration_model.h"
#include "app/models/json.h"
#include "app/screens/payments/individual_payment_dialog.h"
#include "app/screens/payments/testpass_payment_dialog.h"
#include "app/storage/local_repo.h"
#include "engine/nav/navigator.h"
#include "platform/text/number_text.h"

using namespace engine;

namespace app {

namespace {

// The test pass's price as the configuration gives it; a price that is no number stops the
// purchase before the sheet opens.
double testPassPrice(const TestPassRemoteConfig& section) {
  auto price = platform::tryParseDouble(section.TEST_PASS_PRICE.value_or(""));
  if (!price) throw std::invalid_argument("The test pass has no valid price");
  return *price;
}

}  // namespace

void PaymentHelper::handlePurchase(BuildContext& context, models::CommonPaymentModel request, bool ignoreTestpass) {
  PaymentEntryOptions options{.ignoreTestpass = ignoreTestpass};
  // Detached, so the caller gets no result and goes on while the storage reads may still be
  // running.
  startIndividualPayment(context, std::move(request), std::move(options)).detach();
}

Future<void> PaymentHelper::startIndividualPayment(BuildContext& context, models::CommonPaymentModel request,
                                                   PaymentEntryOptions options) {
  storage::LocalRepo repo;
  auto configuration = co_await repo.getConfiguration();
  auto canPurchase = co_await storage::LocalRepo::getCanPurchaseTestpass();
  // The screen may have gone while storage was read, and the context is used from here on.
  if (!context.mounted()) co_return;
  // Anything but true counts as not eligible, and the purchase then goes ahead without a test
  // pass.
  if (canPurchase != true || options.ignoreTestpass) {
    _startPayment(context, std::move(request), std::move(options.storeNotes));
    co_return;
  }
  if (options.testpassDirectPurchase) {
    request.addTestpassForDirectPurchase();
    _startPayment(context, std::move(request), std::move(options.storeNotes));
    co_return;
  }
  const TestPassRemoteConfig section = configuration ? configuration->testPassRemoteConfig : TestPassRemoteConfig{};
  try {
    if (section.TEST_PASS_MANDATORY == "1") {
      request.addTestpassForGroupedPurchase(testPassPrice(section));
      _startPayment(context, std::move(request), std::move(options.storeNotes));
      co_return;
    }
  } catch (...) {
    // Reached when the configured price is no number: the student sees the message and no payment
    // sheet opens.
    UIHelper::showMessage(context, errorText(std::current_exception()));
    co_return;
  }
  // Shared because the two callbacks can run after this coroutine has ended, and add changes the
  // request before handing it over.
  auto shared = std::make_shared<models::CommonPaymentModel>(std::move(request));
  auto notes = options.storeNotes;
  auto* at = &context;
  auto skip = [at, shared, notes] { _startPayment(*at, *shared, notes); };
  auto add = [at, shared, notes, section] {
    try {
      shared->addTestpassForGroupedPurchase(testPassPrice(section));
    } catch (...) {
      UIHelper::showMessage(*at, errorText(std::current_exception()));
      return;
    }
    _startPayment(*at, *shared, notes);
  };
  BottomSheetHelper().showCustomBottomSheet(context, false, [section, skip, add](BuildContext&) -> ViewRef {
    return std::make_shared<TestpassPaymentDialog>(section, skip, add);
  }).detach();
}

void PaymentHelper::_startPayment(BuildContext& context, models::CommonPaymentModel request, models::JsonValue storeNotes) {
  // Request and notes are captured by value since the sheet may be built after this function has
  // returned.
  BottomSheetHelper().showCustomBottomSheet(context, true, [request, storeNotes](BuildContext&) -> ViewRef {
    return std::make_shared<IndividualPaymentDialog>(request, storeNotes);
  }, SheetClosing::withCloseButton).detach();
}

Future<void> PaymentHelper::cancelOrdersWithFailedPayment(std::string orderId) {
  try {
    co_await NetworkHelper().cancelOrder(std::move(orderId));
  } catch (...) {
    // The error ends here, so whoever awaits the cancellation is not interrupted by it.
    dLog(std::string("cancelOrdersWithFailedPayment - ") + errorText(std::current_exception()));
  }
}

Future<std::string> PaymentHelper::getRazorpayKey() {
  auto configuration = co_await storage::LocalRepo().getConfiguration();
  if (configuration) {
    const auto& key = configuration->basicRemoteConfig.RAZORPAY_KEY;
    if (key && !trimmed(*key).empty()) co_return *key;
  }
  co_return FlavorConfig::instance().razorPayApi;
}

}  // namespace app
