/*
 * Runs payments on a hosted web page and reports how they ended. A card or web checkout turns its
 * order into form fields and pushes a page whose web view posts them to the edition's checkout
 * address. The page watches for navigation to the "done" address, reads the outcome from its query
 * and answers once; a load error or leaving the page also gives an answer. The checkout object
 * then translates that outcome into its own gateway's events. Replacement factories, when set, are
 * used in place of these checkouts.
 */
#include "app/ui/payments/hosted_checkout.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/config/edition_settings.h"
#include "app/helpers/logging.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "engine/core/event_loop.h"
#include "app/ui/state_views.h"
#include "engine/nav/navigator.h"
#include "engine/views/stateful_view.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/platform_views.h"
#include "engine/widgets/scaffold.h"
#include "engine/widgets/content.h"

using namespace engine;

namespace app {

namespace {

using Json = nlohmann::ordered_json;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Function-local static: it is created empty on first use, and an empty factory means the hosted
// checkout is used.
CardCheckoutFactory& cardFactory() {
  static CardCheckoutFactory factory;
  return factory;
}
WebCheckoutFactory& webFactory() {
  static WebCheckoutFactory factory;
  return factory;
}

// Where the page ended: "success", "failure", "cancel" (also for a page left or not loaded),
// with the fields of the address it ended on.
using Outcome = std::function<void(const std::string& outcome, const platform::GatewayResponse& fields)>;

// Makes text fit for a double-quoted HTML attribute. Without it a quote in a value would end the
// attribute early and cut the field short. Single quotes pass unchanged, which holds only as long
// as postingPage writes double quotes.
std::string escapedAttribute(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '"') out += "&quot;";
    else if (c == '<') out += "&lt;";
    else out += c;
  }
  return out;
}

// The order goes to the gateway in a posted form, so that nothing of it (the key, the student's
// contact) stands in an address or a log.
std::string postingPage(const std::string& action, const Fields& fields) {
  std::string html = "<!doctype html><html><body><form id=\"checkout\" method=\"post\" action=\"" + escapedAttribute(action) + "\">";
  for (const auto& [name, value] : fields)
    html += "<input type=\"hidden\" name=\"" + escapedAttribute(name) + "\" value=\"" + escapedAttribute(value) + "\">";
  // The script comes after the form, so the form already exists when it runs and is submitted
  // without a tap.
  return html + "</form><script>document.getElementById('checkout').submit();</script></body></html>";
}

// Decodes form-style text: "a+b%21" becomes "a b!". A percent sign not followed by two hex digits
// is kept as it is, so "100%" stays unchanged and stoi is given valid digits only.
std::string percentDecoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The query of the address the checkout ended on.
platform::GatewayResponse queryFields(const std::string& url) {
  platform::GatewayResponse fields;
  const auto at = url.find('?');
  if (at == std::string::npos) return fields;
  std::size_t start = at + 1;
  // For "?a=1&b" this yields a = "1" and b = "". Empty pairs are skipped, and a repeated name
  // keeps its last value. Splitting comes before decoding, so an encoded "&" or "=" inside a value
  // does not break it apart.
  while (start <= url.size()) {
    std::size_t end = url.find('&', start);
    if (end == std::string::npos) end = url.size();
    const std::string pair = url.substr(start, end - start);
    const auto equals = pair.find('=');
    if (!pair.empty()) fields[percentDecoded(pair.substr(0, equals))] = equals == std::string::npos ? "" : percentDecoded(pair.substr(equals + 1));
    start = end + 1;
  }
  return fields;
}

// What one checkout gives to the page: the title and bar colours, the fields to post and the
// callback for the single answer. The callback may be empty.
struct HostedPageArgs {
  std::string title;
  std::optional<Color> barBackground, barText;
  Fields fields;
  Outcome outcome;
};

class HostedCheckoutPage final : public StatefulView {
 public:
  explicit HostedCheckoutPage(HostedPageArgs args) : args(std::move(args)) {}
  HostedPageArgs args;
  std::unique_ptr<StateBase> createState() const override;
};

// Owns the rule that the callback is called at most once, whichever comes first: the done address,
// a load error or the page being left.
class HostedCheckoutPageState final : public State<HostedCheckoutPage> {
 public:
  // Does nothing if an answer was already given, as when the page closes itself. Otherwise the
  // cancel is delivered at once, before State::dispose, since finish still reads the view.
  void dispose() override {
    // Leaving the page without an answer is a payment the student did not make.
    finish("cancel", {{"code", "PAYMENT_CANCELLED"}, {"description", "Payment cancelled"}}, false);
    State::dispose();
  }

  ViewRef build(BuildContext& context) override {
    const std::string base = EditionSettings::current().paymentCheckoutUrl;
    // The parts are joined directly, so the configured address has to end where "done" and "pay"
    // can follow.
    const std::string done = base + "done";
    auto alive = lifetime.token();
    BuildContext* at = &context;
    WebViewOptions options;
    options.html = postingPage(base + "pay", view().args.fields);
    options.onNavigation = [this, alive, done, at](const WebNavigationRequest& request) {
      // The token is checked first, because the web view may call back after this state is gone.
      // The done address is matched as a prefix, since the outcome follows it in the query; other
      // navigation goes on as usual.
      if (alive.expired() || request.url.rfind(done, 0) != 0) return WebNavigationDecision::allow;
      auto fields = queryFields(request.url);
      // An address without an outcome gives an empty string here, which finish turns into
      // "failure". The navigation is then cancelled, as the address only carries the result.
      finish(fields["outcome"], fields, true, at);
      return WebNavigationDecision::cancel;
    };
    options.onError = [this, alive, at](const WebLoadError& error) {
      if (alive.expired()) return;
      dLog("checkout page - " + error.description);
      finish("failure", {{"code", "NETWORK_ERROR"}, {"description", error.description}}, true, at);
    };
    ViewRef page = std::make_shared<WebView>(base, std::move(options));
    const auto& args = view().args;
    AppBarOptions bar;
    bar.title = Text(args.title);
    bar.backgroundColor = args.barBackground;
    bar.foregroundColor = args.barText;
    ViewRef appBar = std::make_shared<AppBar>(std::move(bar));
    return Scaffold({.appBar = appBar, .body = page, .backgroundColor = Colors::white});
  }

 private:
  // Settles the payment. With closePage and a context the answer is posted to the event loop
  // together with closing the route; without them it is delivered immediately.
  void finish(const std::string& outcome, const platform::GatewayResponse& fields, bool closePage, BuildContext* context = nullptr) {
    if (answered_) return;
    // Set before anything else happens: closing the route disposes this state, whose dispose would
    // otherwise report a cancel after the real outcome.
    answered_ = true;
    auto deliver = view().args.outcome;
    const std::string settled = outcome.empty() ? "failure" : outcome;
    if (!closePage || !context) {
      if (deliver) deliver(settled, fields);
      return;
    }
    // The page goes after the web view's callback has returned, then the kit answers.
    auto& navigator = Navigator::of(*context);
    Route* route = ModalRoute::of(*context);
    // The callback and the outcome are captured by value, because the state may be gone when this
    // runs. In that case the route is left alone but the answer is still delivered, so a finished
    // payment is not lost.
    EventLoop::current().post([&navigator, route, deliver, settled, fields, alive = lifetime.token()] {
      if (!alive.expired() && route) UIHelper::closeRoute(*route);
      (void)navigator;
      if (deliver) deliver(settled, fields);
    });
  }

  bool answered_ = false;
};

std::unique_ptr<StateBase> HostedCheckoutPage::createState() const { return std::make_unique<HostedCheckoutPageState>(); }

// Strings go out without JSON quotes, null as an empty field and anything else as its JSON text,
// so the number 500 becomes "500".
std::string text(const Json& value) { return value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump(); }

// Called before a page is pushed, so a missing address reaches the caller as an exception and not
// as a blank checkout.
void requireCheckoutAddress() {
  if (EditionSettings::current().paymentCheckoutUrl.empty()) throw std::runtime_error("no checkout page is set for this edition");
}

// Must be owned by a shared_ptr, as makeHostedCardCheckout arranges, because open calls
// shared_from_this.
class HostedCardCheckout final : public platform::CardCheckout, public std::enable_shared_from_this<HostedCardCheckout> {
 public:
  explicit HostedCardCheckout(NavigatorState& navigator) : navigator_(&navigator) {}

  void open(const Json& options) override {
    requireCheckoutAddress();
    Fields fields{{"gateway", "razorpay"}};
    // Nested objects are flattened one level with bracketed names: a "contact" inside "prefill" is
    // posted as "prefill[contact]". Anything nested deeper goes as JSON text.
    for (const auto& [name, value] : options.items()) {
      if (value.is_object())
        for (const auto& [inner, part] : value.items()) fields.emplace_back(name + "[" + inner + "]", text(part));
      else
        fields.emplace_back(name, text(value));
    }
    // The page holds the checkout only weakly. If its owner has let go of it by the time the page
    // answers, the answer is dropped.
    std::weak_ptr<HostedCardCheckout> self = shared_from_this();
    HostedPageArgs args{.title = text(options.value("name", Json())), .fields = std::move(fields),
                        .outcome = [self](const std::string& outcome, const platform::GatewayResponse& page) {
                          auto checkout = self.lock();
                          if (!checkout) return;
                          // A success passes on the payment id, order id and signature from the
                          // address, with an empty string for a missing one. An outcome other than
                          // success, wallet or cancel is reported as PAYMENT_FAILED.
                          if (outcome == "success")
                            checkout->answer(platform::CardCheckoutEvent::paymentSuccess,
                                             {{"razorpay_payment_id", page.contains("payment_id") ? page.at("payment_id") : ""},
                                              {"razorpay_order_id", page.contains("order_id") ? page.at("order_id") : ""},
                                              {"razorpay_signature", page.contains("signature") ? page.at("signature") : ""}});
                          else if (outcome == "wallet")
                            checkout->answer(platform::CardCheckoutEvent::externalWallet, {{"external_wallet", page.contains("wallet") ? page.at("wallet") : ""}});
                          else
                            checkout->answer(platform::CardCheckoutEvent::paymentError,
                                             {{"code", outcome == "cancel" ? "PAYMENT_CANCELLED" : "PAYMENT_FAILED"},
                                              {"description", outcome == "cancel" ? "Payment cancelled" : "Payment failed"}});
                        }};
    // The route's own result is not awaited; the outcome callback carries the answer.
    navigator_->push(pageRoute(std::make_shared<HostedCheckoutPage>(std::move(args)))).detach();
  }

 private:
  // Not owned: the navigator has to exist still when open is called.
  NavigatorState* navigator_;
};

class HostedWebCheckout final : public platform::WebCheckout, public std::enable_shared_from_this<HostedWebCheckout> {
 public:
  explicit HostedWebCheckout(NavigatorState& navigator) : navigator_(&navigator) {}

  void doPayment(const platform::WebCheckoutSession& session, const platform::WebCheckoutTheme& theme) override {
    // Both ids are checked before the address, so an incomplete session throws invalid_argument
    // and no page opens.
    if (session.orderId.empty()) throw std::invalid_argument("orderId cannot be empty");
    if (session.paymentSessionId.empty()) throw std::invalid_argument("paymentSessionId cannot be empty");
    requireCheckoutAddress();
    std::weak_ptr<HostedWebCheckout> self = shared_from_this();
    // Copied for the callback, which runs long after the caller's session reference may have
    // ended. The page's own fields are ignored, and the answer always names this order.
    const std::string orderId = session.orderId;
    HostedPageArgs args{.title = "Checkout",
                        .barBackground = colourOf(theme.navigationBarBackgroundColor),
                        .barText = colourOf(theme.navigationBarTextColor),
                        .fields = {{"gateway", "cashfree"}, {"environment", session.environment}, {"order_id", session.orderId},
                                   {"payment_session_id", session.paymentSessionId}},
                        .outcome = [self, orderId](const std::string& outcome, const platform::GatewayResponse&) {
                          auto checkout = self.lock();
                          if (!checkout) return;
                          if (outcome == "success")
                            checkout->verified(orderId);
                          else
                            checkout->failed({.message = outcome == "cancel" ? "Payment cancelled" : "Payment failed",
                                              .code = outcome == "cancel" ? "payment_cancelled" : "payment_failed",
                                              .status = "FAILED"},
                                             orderId);
                        }};
    navigator_->push(pageRoute(std::make_shared<HostedCheckoutPage>(std::move(args)))).detach();
  }

 private:
  // Reads "#RRGGBB" and adds full opacity: "#1565C0" becomes 0xFF1565C0. Another length, a missing
  // "#" or text that stoul cannot parse gives no colour instead of an error.
  static std::optional<Color> colourOf(const std::string& hex) {
    if (hex.size() != 7 || hex[0] != '#') return std::nullopt;
    try {
      return Color(0xFF000000u | static_cast<std::uint32_t>(std::stoul(hex.substr(1), nullptr, 16)));
    } catch (...) {
      return std::nullopt;
    }
  }

  NavigatorState* navigator_;
};

}  // namespace

std::shared_ptr<platform::CardCheckout> makeHostedCardCheckout(BuildContext& context) {
  if (cardFactory()) return cardFactory()(context);
  return std::make_shared<HostedCardCheckout>(Navigator::of(context));
}

std::shared_ptr<platform::WebCheckout> makeHostedWebCheckout(BuildContext& context) {
  if (webFactory()) return webFactory()(context);
  return std::make_shared<HostedWebCheckout>(Navigator::of(context));
}

// Replaces both factories for the whole process until the next call. Passing empty ones brings the
// hosted checkouts back.
void setCheckoutFactoriesForTesting(CardCheckoutFactory card, WebCheckoutFactory web) {
  cardFactory() = std::move(card);
  webFactory() = std::move(web);
}

}  // namespace app
