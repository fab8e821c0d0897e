/*
 * Stands in for the two checkout gateways, so that a test can look at what the app opened them
 * with and choose the answer. While a ScriptedGateways lives, the app's checkout factories hand
 * out its card and web objects. The app opens one, the call is recorded, and the test then calls a
 * method such as succeed() or verify() to send the outcome back through the base class.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "app/ui/payments/hosted_checkout.h"
#include "platform/payments/checkout_gateway.h"

namespace app::testing {

// Gateways that remember what they were opened with and answer when the test says.
class ScriptedCardCheckout final : public platform::CardCheckout {
 public:
  void open(const nlohmann::ordered_json& options) override {
    // Thrown before the options are recorded, so a refused opening leaves `opened` as it was.
    if (refuse) throw std::runtime_error("the checkout cannot be shown");
    opened.push_back(options);
  }
  void succeed() { answer(platform::CardCheckoutEvent::paymentSuccess, {{"razorpay_payment_id", "pay_1"}}); }
  void fail() { answer(platform::CardCheckoutEvent::paymentError, {{"code", "PAYMENT_FAILED"}}); }
  void wallet() { answer(platform::CardCheckoutEvent::externalWallet, {{"external_wallet", "paytm"}}); }

  std::vector<nlohmann::ordered_json> opened;
  bool refuse = false;
};

class ScriptedWebCheckout final : public platform::WebCheckout {
 public:
  void doPayment(const platform::WebCheckoutSession& session, const platform::WebCheckoutTheme& theme) override {
    if (session.orderId.empty() || session.paymentSessionId.empty()) throw std::invalid_argument("empty session");
    sessions.push_back(session);
    themes.push_back(theme);
  }
  // Answers for the latest session, so doPayment must have been called first: back() on an empty
  // vector is undefined.
  void verify() { verified(sessions.back().orderId); }
  void fail() { failed({.message = "declined", .code = "payment_failed", .status = "FAILED"}, sessions.back().orderId); }

  std::vector<platform::WebCheckoutSession> sessions;
  std::vector<platform::WebCheckoutTheme> themes;
};

// Installs both for the life of the object.
struct ScriptedGateways {
  ScriptedGateways() {
    // The factories hold this object's address and return the same gateway each time, so repeated
    // openings add to one record. The destructor has to take them out again before the address
    // goes stale.
    setCheckoutFactoriesForTesting([this](engine::BuildContext&) { return card; }, [this](engine::BuildContext&) { return web; });
  }
  ~ScriptedGateways() { setCheckoutFactoriesForTesting({}, {}); }
  std::shared_ptr<ScriptedCardCheckout> card = std::make_shared<ScriptedCardCheckout>();
  std::shared_ptr<ScriptedWebCheckout> web = std::make_shared<ScriptedWebCheckout>();
};

}  // namespace app::testing
