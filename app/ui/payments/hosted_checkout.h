#pragma once

#include <memory>
#include <string>

#include "engine/views/build_context.h"
#include "platform/payments/checkout_gateway.h"

namespace app {

// The gateways of this edition: each shows the gateway's hosted checkout page (the edition's
// `paymentCheckoutUrl`) in the app's web view, pushed on the navigator of the context it was
// made with, and turns where the page ends into the kit's answer. Leaving the page, or a page
// that cannot load, answers as a failed payment.
std::shared_ptr<platform::CardCheckout> makeHostedCardCheckout(engine::BuildContext& context);
std::shared_ptr<platform::WebCheckout> makeHostedWebCheckout(engine::BuildContext& context);

// Tests put a scripted gateway in place of the hosted page; empty restores it.
using CardCheckoutFactory = std::function<std::shared_ptr<platform::CardCheckout>(engine::BuildContext&)>;
using WebCheckoutFactory = std::function<std::shared_ptr<platform::WebCheckout>(engine::BuildContext&)>;
void setCheckoutFactoriesForTesting(CardCheckoutFactory card, WebCheckoutFactory web);

}  // namespace app
