#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

// What the app sees of the payment gateways: the card checkout, opened from a map of options and
// answering with one of three events, and the web checkout, started from a session and a theme
// and answering through a verify or an error callback. How a checkout is shown is the
// implementation's: this edition shows the gateway's hosted page in the app's web view.
namespace platform {

// What a gateway hands back: payment id, order id and signature on success; code and
// description on failure; the wallet's name for an external wallet.
using GatewayResponse = std::map<std::string, std::string>;

enum class CardCheckoutEvent { paymentSuccess, paymentError, externalWallet };

// "payment.success", "payment.error", "payment.external_wallet".
const char* eventName(CardCheckoutEvent event);

class CardCheckout {
 public:
  using Listener = std::function<void(const GatewayResponse&)>;
  virtual ~CardCheckout() = default;

  void on(CardCheckoutEvent event, Listener listener);
  // Shows the checkout for the options (an ordered map); throws when it cannot be shown.
  virtual void open(const nlohmann::ordered_json& options) = 0;
  // Detaches every listener.
  void clear();

 protected:
  // Runs the event's listener, if one is attached.
  void answer(CardCheckoutEvent event, const GatewayResponse& response);

 private:
  std::map<CardCheckoutEvent, Listener> listeners_;
};

struct WebCheckoutSession {
  std::string environment = "PRODUCTION";
  std::string orderId;
  std::string paymentSessionId;
};

struct WebCheckoutTheme {
  std::string navigationBarBackgroundColor;
  std::string navigationBarTextColor;
  std::string primaryFont;
  std::string secondaryFont;
};

struct WebCheckoutError {
  std::string message, code, status;
};

class WebCheckout {
 public:
  using Verify = std::function<void(const std::string& orderId)>;
  using Failure = std::function<void(const WebCheckoutError& error, const std::string& orderId)>;
  virtual ~WebCheckout() = default;

  void setCallbacks(Verify verify, Failure failure);
  // Throws std::invalid_argument for an empty order id or session id, as the kit does, and when
  // the checkout cannot be shown.
  virtual void doPayment(const WebCheckoutSession& session, const WebCheckoutTheme& theme) = 0;

 protected:
  void verified(const std::string& orderId) const;
  void failed(const WebCheckoutError& error, const std::string& orderId) const;

 private:
  Verify verify_;
  Failure failure_;
};

}  // namespace platform
