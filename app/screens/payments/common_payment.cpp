/*
 * Carries one purchase from its first request to its outcome, behind a plain loading page. open
 * prepares the two checkouts, reads the stored coupon and user, then creates the bloc and sends
 * its first event. onState answers the bloc's states with the next event until there is an order,
 * which openCheckout hands to the web or the card checkout according to its gateway. Card results
 * go straight to success or failure, web results pass through verifyPayment first. currentOrder_
 * is the order a failure cancels, and closed_ stops the screen from closing twice.
 */
#include "app/screens/payments/common_payment.h"

#include "app/api/network_helper.h"
#include "app/blocs/payment/payment_bloc.h"
#include "app/screens/membership/connect_youtube_widget.h"
#include "app/config/flavor_config.h"
#include "app/helpers/blank_text.h"
#include "app/helpers/error_text.h"
#include "app/helpers/logging.h"
#include "app/helpers/page_route.h"
#include "app/helpers/payment_description.h"
#include "app/helpers/payment_fields.h"
#include "app/helpers/payment_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/main.h"
#include "app/models/catalogue/carried_value.h"
#include "app/models/json.h"
#include "app/models/payments/payment_status_response.h"
#include "app/screens/home/home.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_keys.h"
#include "app/ui/payments/hosted_checkout.h"
#include "app/ui/state_views.h"
#include "engine/core/event_loop.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

using models::Json;

// An empty object, null or an array all count as having no entries.
bool hasEntries(const models::JsonValue& map) { return map.json().is_object() && !map.json().empty(); }

class CommonPaymentState final : public State<CommonPayment> {
 public:
  void initState() override { lifetime.run([this] { return open(); }).detach(); }

  void dispose() override {
    // The screen can go away before open has finished, so the checkout and the bloc may still be
    // null here.
    if (card_) card_->clear();
    if (bloc_) bloc_->close();
    State::dispose();
  }

  ViewRef build(BuildContext&) override {
    // There is no bloc until the stored coupon and user have been read, so the page shows its
    // loading view by itself until then.
    if (!bloc_) return page(std::make_shared<Loading>());
    return BlocConsumer<PaymentBloc>({.listener = [this](BuildContext& at, const PaymentState& state) { onState(at, state); },
                                      .builder = [](BuildContext&, const PaymentState& state) -> ViewRef {
                                        // In the other states the page stays blank, as a checkout,
                                        // a dialog, a further event or the next screen follows.
                                        const bool waiting = std::holds_alternative<PaymentInitial>(state) || std::holds_alternative<Processing>(state);
                                        return page(waiting ? ViewRef(std::make_shared<Loading>()) : ViewRef(SizedBox::shrink()));
                                      },
                                      .bloc = bloc_.get()});
  }

 private:
  static ViewRef page(ViewRef body) { return Scaffold({.body = Center(std::move(body)), .backgroundColor = Colors::white}); }

  Future<void> open() {
    // Callbacks are attached before any order exists, so no checkout can open without someone to
    // hear its result.
    card_ = makeHostedCardCheckout(context());
    card_->on(platform::CardCheckoutEvent::paymentSuccess, guarded([this](const platform::GatewayResponse& response) { success(&response); }));
    card_->on(platform::CardCheckoutEvent::paymentError, guarded([this](const platform::GatewayResponse& response) { failure(&response); }));
    card_->on(platform::CardCheckoutEvent::externalWallet, guarded([this](const platform::GatewayResponse&) { externalWallet(); }));
    web_ = makeHostedWebCheckout(context());
    // A finished web checkout is not yet taken as paid: its order id goes to verify. Its error has
    // a different type from the card gateway's response, so it is logged here and failure gets
    // null.
    web_->setCallbacks(guarded([this](const std::string& orderId) { verify(orderId); }),
                       guarded([this](const platform::WebCheckoutError& error, const std::string&) {
                         dLog("web checkout failed - " + error.message + " " + error.code + " " + error.status);
                         failure(nullptr);
                       }));
    storage::LocalRepo repo;
    // Both reads must finish before the first event, because BuyForFree carries the coupon, and
    // openCheckout later uses the coupon and the user.
    coupon_ = co_await repo.getDiscountModel();
    user_ = co_await repo.getUserData();
    // Setting the bloc inside setState makes build replace the bare loading page with the consumer
    // that listens to it.
    setState([&] { bloc_ = std::make_shared<PaymentBloc>(NetworkHelper()); });
    const auto& request = view().request;
    if (view().buyForFree)
      bloc_->add(BuyForFree{request, coupon_, view().storeNotes});
    else
      bloc_->add(CreatePurchase{request, "0"});
  }

  void onState(BuildContext& at, const PaymentState& state) {
    const auto& request = view().request;
    if (std::holds_alternative<PurchaseCreated>(state)) {
      // Books and store items need an address. When the notes have entries they are saved first,
      // and the order follows from PaymentAddressSaved; otherwise the order is created without an
      // address id.
      const bool delivered = request.isBookSelected || request.itemType == PaymentItemType::store;
      if (delivered && hasEntries(view().storeNotes))
        bloc_->add(SavePaymentAddressDetails{view().storeNotes});
      else
        bloc_->add(CreateIndividualOrder{request, std::nullopt});
    } else if (const auto* saved = std::get_if<PaymentAddressSaved>(&state)) {
      // The saved record's number becomes the order's address id as text, so 57 is passed on as
      // "57".
      bloc_->add(CreateIndividualOrder{request, std::to_string(saved->answer.data)});
    } else if (const auto* created = std::get_if<IndividualOrderCreated>(&state)) {
      // The state is copied into the task, because the reference is good for this call while
      // opening the checkout goes on after it.
      lifetime.run([this, created = *created] { return openCheckout(created.order, created.addressId); }).detach();
    } else if (const auto* error = std::get_if<PaymentError>(&state)) {
      UIHelper::showMessage(at, error->message);
      // The stored coupon is dropped with the failed purchase, so that it does not carry over to
      // the next one.
      storage::LocalRepo().remove(storage::keys::kDiscountModel);
      closeScreen();
    } else if (std::holds_alternative<PaymentSuccess>(state)) {
      success(nullptr);
    }
  }

  Future<void> openCheckout(models::CreateOrderResponseModel order, std::optional<std::string> addressId) {
    // The web checkout needs nothing but the order, so it branches off before the stored fields
    // and the card key are read.
    if (order.gateway == PaymentGateway::cashfree) {
      openCashfreeCheckout(std::move(order));
      co_return;
    }
    currentOrder_ = order;
    const auto& request = view().request;
    auto stored = co_await PaymentFields::readStored();
    // Replaces whatever coupon code came with the stored fields, and clears it when this screen
    // loaded no coupon.
    stored.couponCode = coupon_ ? std::optional(models::textForm(coupon_->couponCode)) : std::nullopt;
    const std::string key = co_await PaymentHelper().getRazorpayKey();
    Json options = Json::object();
    // A subscription plan is identified by "subscription_id", set below, and any other purchase by
    // "order_id". The options carry one of the two, not both.
    if (!request.subscriptionPlan) options["order_id"] = order.orderId.value_or("");
    options["key"] = key;
    options["name"] = FlavorConfig::instance().appTitle;
    // The user's state is appended to the text: for Kerala it ends in "&&state=Kerala", and with
    // no known state it ends in "&&state=".
    options["description"] = UIHelper::getPaymentDescription(request.title, request.itemType) + "&&state=" + (user_ && user_->state ? *user_->state : "");
    options["currency"] = request.currencyOrInr();
    options["amount"] = request.amount;
    options["prefill"] = Json{{"contact", user_ ? user_->phone : ""}, {"email", user_ ? user_->email : ""}};
    options["payment_capture"] = 1;
    if (request.subscriptionPlan) options["subscription_id"] = order.subscriptionId.value_or("");
    options["notes"] = PaymentFields::checkoutNotes(request, stored, addressId.value_or(""), order.subscriptionId);
    // The key and the student's contact stay out of the log.
    dLog("Opening the card checkout for " + order.orderId.value_or(order.subscriptionId.value_or("")) + ", amount " + request.amount);
    try {
      card_->open(options);
    } catch (...) {
      // A checkout that cannot be shown leaves no way out of this page: it fails the payment.
      dLog(std::string("openCheckout - ") + errorText(std::current_exception()));
      failure(nullptr);
    }
  }

  void openCashfreeCheckout(models::CreateOrderResponseModel order) {
    currentOrder_ = order;
    dLog("Opening the web checkout for " + order.orderId.value_or("") + " (" + toString(order.gateway) + ")");
    const std::string orderId = order.orderId.value_or("");
    const std::string session = order.paymentSessionId.value_or("");
    // Both ids are checked after trimming, so one made of blanks counts as missing. Either case
    // ends with a message, before the checkout is opened.
    if (trimmed(orderId).empty()) return stop("Order ID is missing");
    if (trimmed(session).empty()) return stop("Payment ID is missing.");
    try {
      web_->doPayment({.environment = "PRODUCTION", .orderId = orderId, .paymentSessionId = session},
                      {.navigationBarBackgroundColor = "#FF6B6C", .navigationBarTextColor = "#FFFFFF", .primaryFont = "Manrope",
                       .secondaryFont = "Manrope"});
    } catch (...) {
      dLog("openCashfreeCheckout - " + errorText(std::current_exception()));
      failure(nullptr);
    }
  }

  void verify(const std::string& orderId) {
    // The callback's reference may not outlast the call, so the task keeps its own copy of the id.
    lifetime.run([this, orderId] { return verifyPayment(orderId); }).detach();
  }

  Future<void> verifyPayment(std::string orderId) {
    bool paid = false;
    try {
      auto answer = co_await NetworkHelper().getPaymentStatus(orderId);
      // A payment still being processed counts as paid. An answer without data, another status or
      // a request that throws leaves paid false, which ends in failure.
      paid = answer.data && (answer.data->status == models::PaymentStatus::processed || answer.data->status == models::PaymentStatus::processing);
    } catch (...) {
      dLog(std::string("getPaymentStatus - ") + errorText(std::current_exception()));
    }
    // Settled on the loop's next turn, outside the reply's resumption.
    EventLoop::current().post(guarded([this, paid] {
      if (!paid) return failure(nullptr);
      dLog("Payment verification successful");
      success(nullptr);
    }));
  }

  // Leaves the screen with the message; nothing to cancel.
  void stop(const std::string& message) {
    UIHelper::showMessage(context(), message);
    closeScreen();
  }

  // Every way a payment goes through says what was bought and where it is, once the screen
  // has been left for what comes next.
  void success(const platform::GatewayResponse* response) {
    // The response is null for a free purchase and for a verified web payment, which have no card
    // payment id to log.
    if (response) dLog("Payment succeeded: " + (response->contains("razorpay_payment_id") ? response->at("razorpay_payment_id") : ""));
    storage::LocalRepo repo;
    repo.remove(storage::keys::kDiscountModel);
    repo.remove(storage::keys::kCart);
    restoreBaseUrl();
    const auto& request = view().request;
    // The sink is taken while this screen's context is still in place, since moving on with
    // clearRoute removes this screen before the message is shown.
    auto message = UIHelper::messageSinkFor(context());
    const std::string done = UIHelper::purchaseDoneMessage("Transaction Successful", request.title, request.itemType);
    if (request.showTelegramDialog)
      UIHelper::showTelegramLinkDialog(context(), request.itemId, request.itemTypeCode()).detach();
    else
      moveTo(context(), paymentSuccessScreen(), {.clearRoute = true});
    message(done);
  }

  // The dialog is opened from this screen, which then leaves from under it.
  void failure(const platform::GatewayResponse* response) {
    // Results can arrive more than once. The first one closes the screen, and later ones return
    // here, so there is one dialog and one cancellation.
    if (closed_) return;
    UIHelper::showTransactionFailedDialog(context());
    closeScreen();
    // An empty id is sent when the payment failed before any order was recorded.
    PaymentHelper().cancelOrdersWithFailedPayment(currentOrder_ ? currentOrder_->orderId.value_or("") : "").detach();
    if (response && response->contains("code")) dLog("Payment failed: " + response->at("code"));
    storage::LocalRepo().remove(storage::keys::kDiscountModel);
  }

  // Ends the screen as failure does but sends no cancellation for the order. As closed_ is then
  // set, a later error event does not cancel it either.
  void externalWallet() {
    if (closed_) return;
    UIHelper::showTransactionFailedDialog(context());
    closeScreen();
    dLog("Payment went to an external wallet");
    storage::LocalRepo().remove(storage::keys::kDiscountModel);
  }

  void closeScreen() {
    if (closed_) return;
    // Set before the route is closed, so that a call made during closing returns at once. The
    // screen closes its own route by reference rather than the topmost one, which may be the
    // failure dialog just opened above it.
    closed_ = true;
    if (auto* route = ModalRoute::of(context())) UIHelper::closeRoute(*route);
  }

  std::shared_ptr<platform::CardCheckout> card_;
  std::shared_ptr<platform::WebCheckout> web_;
  std::optional<models::SignInData> user_;
  std::optional<models::DiscountDataModel> coupon_;
  std::shared_ptr<PaymentBloc> bloc_;
  // Set as soon as a checkout begins, before any waiting, so that a failure at any later point
  // knows which order to cancel.
  std::optional<models::CreateOrderResponseModel> currentOrder_;
  bool closed_ = false;
};

}  // namespace

std::unique_ptr<StateBase> CommonPayment::createState() const { return std::make_unique<CommonPaymentState>(); }

}  // namespace app
