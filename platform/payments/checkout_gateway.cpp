/*
 * Holds the callback plumbing of the two payment checkouts: the app registers callbacks, and a
 * derived checkout reports its outcome through the protected methods, which drop it silently when
 * nothing is registered for it.
 */
#include "platform/payments/checkout_gateway.h"

#include <nlohmann/json.hpp>

namespace platform {

const char* eventName(CardCheckoutEvent event) {
  switch (event) {
    case CardCheckoutEvent::paymentSuccess: return "payment.success";
    case CardCheckoutEvent::paymentError: return "payment.error";
    case CardCheckoutEvent::externalWallet: return "payment.external_wallet";
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return "";
}

// There is one listener per event: attaching again replaces the earlier one.
void CardCheckout::on(CardCheckoutEvent event, Listener listener) { listeners_[event] = std::move(listener); }

void CardCheckout::clear() { listeners_.clear(); }

void CardCheckout::answer(CardCheckoutEvent event, const GatewayResponse& response) {
  auto found = listeners_.find(event);
  if (found == listeners_.end() || !found->second) return;
  auto listener = found->second;  // a listener may clear the others
  listener(response);
}

// Both are replaced together, so passing an empty function for either one silences that outcome.
void WebCheckout::setCallbacks(Verify verify, Failure failure) {
  verify_ = std::move(verify);
  failure_ = std::move(failure);
}

void WebCheckout::verified(const std::string& orderId) const {
  if (verify_) verify_(orderId);
}

void WebCheckout::failed(const WebCheckoutError& error, const std::string& orderId) const {
  if (failure_) failure_(error, orderId);
}

}  // namespace platform
