/*
 * Shows the price breakdown of one purchase with its coupon and credit controls, and leads on to
 * the online or the QR checkout. Coupon and credit presses become events on the sheet's bloc. The
 * resulting states reach onState, which changes prices_, and content, which draws from prices_,
 * switches_ and that same state. PaymentSheet does the arithmetic. The stored configuration is
 * loaded separately and sets switches_ and the test pass price. Leaving for a checkout hands over
 * a copy of the request with the shown total and keeps the stored coupon, which closing the sheet
 * otherwise removes.
 */
#include "app/screens/payments/individual_payment_dialog.h"

#include <algorithm>
#include <cctype>

#include "app/blocs/payment/payment_bloc.h"
#include "app/config/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/models/config/configuration_model.h"
#include "app/screens/payments/common_payment.h"
#include "app/screens/payments/payment_sheet_prices.h"
#include "app/screens/payments/qr_code_payment_screen.h"
#include "app/storage/local_repo.h"
#include "app/storage/store_keys.h"
#include "app/ui/buttons.h"
#include "engine/nav/navigator.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

const IconData kQrIcon{0xef6b, "MaterialIcons", "qr_code"};
constexpr Color kGreen = 0xFF2E7D32;
constexpr Color kPaleGreen = 0xFFE8F5E9;
constexpr Color kFieldGrey = 0xFFEEEEEE;

std::string upper(std::string text) {
  // The lambda takes an unsigned char because std::toupper is undefined for negative values, and a
  // plain char can be negative for bytes outside ASCII.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Draws a label on the left and its value on the right, or the label alone when the value is
// empty, as for the title. The larger size goes by the exact label "Total", so renaming that row
// in PaymentSheet::rows loses it.
ViewRef priceRow(const PaymentSheet::Row& row) {
  const TextStyle style{.color = Colors::black, .fontSize = row.label == "Total" ? 18.0 : 15.0,
                        .fontWeight = row.bold ? FontWeight::bold : FontWeight::normal};
  if (row.value.empty()) return Padding({.padding = EdgeInsets::only(0, 0, 0, 8), .child = Text(row.label, {.style = style})});
  return Padding({.padding = EdgeInsets::symmetric(0, 4),
                  .child = Row({.mainAxisAlignment = MainAxisAlignment::spaceBetween,
                                .children = {Text(row.label, {.style = style}), Text(row.value, {.style = style})}})});
}

// Keeps the money in prices_ but not the bloc's state, which each build passes in. A change that
// must outlast the next state therefore has to be written to prices_ in onState.
class IndividualPaymentDialogState final : public State<IndividualPaymentDialog> {
 public:
  void initState() override {
    // The prices first: a configuration already in memory arrives at once.
    prices_ = PaymentSheet::opening(view().request);
    setPaymentConfiguration();
    bloc_ = std::make_shared<PaymentBloc>(NetworkHelper());
    const auto& request = view().request;
    bloc_->add(CheckPreAppliedCoupons{request.itemTypeCode(), request.itemId, planId(), request.installmentNumbers()});
  }

  // Runs both when the sheet is dismissed and when leave() pops it, and leftForPayment_ tells the
  // two apart. Without that test the stored coupon would be gone by the time the checkout opens.
  void dispose() override {
    // A coupon applied here belongs to this purchase only.
    if (!leftForPayment_) storage::LocalRepo().remove(storage::keys::kDiscountModel);
    bloc_->close();
    State::dispose();
  }

  ViewRef build(BuildContext&) override {
    return BlocConsumer<PaymentBloc>({.listener = [this](BuildContext& at, const PaymentState& state) { onState(at, state); },
                                      .builder = [this](BuildContext&, const PaymentState& state) { return content(state); },
                                      .bloc = bloc_.get()});
  }

 private:
  // Empty text stands for "no plan", both when the request has no pricing plan and when the plan's
  // id is null.
  std::string planId() const {
    const auto& plan = view().request.coursePricingPlan;
    return plan && !plan->id.isNull() ? view().request.pricingPlanId() : "";
  }

  // initState cannot await, so the load runs detached. Until it finishes, the sheet works with the
  // default Switches and a test pass price of 0.
  void setPaymentConfiguration() {
    lifetime.run([this] { return loadConfiguration(); }).detach();
  }

  // The tests are deliberately lopsided, as a value other than the one compared falls back to the
  // usual behaviour: discounts stay on unless "0", the QR button stays unless "1", and the test
  // pass row stays unless the pass is mandatory. With no configuration the defaults of Switches
  // apply, credits off among them.
  Future<void> loadConfiguration() {
    auto configuration = co_await storage::LocalRepo().getConfiguration();
    setState([&] {
      switches_ = {};
      if (configuration) {
        switches_.isDiscountEnabled = configuration->basicRemoteConfig.ENABLE_DISCOUNT != "0";
        switches_.isQrPaymentHidden = configuration->basicRemoteConfig.HIDE_QR_PAYMENT == "1";
        switches_.isTestpassRowShown = configuration->testPassRemoteConfig.TEST_PASS_MANDATORY != "1";
        switches_.isCreditsEnabled = configuration->enableReferEarn;
      }
      // shownTotal adds this price without looking at the switches, so a hidden row must also mean
      // a price of 0. Otherwise the total would hold a sum that no row explains.
      prices_.testpassPrice = switches_.isTestpassRowShown ? view().request.testpassPrice : 0;
    });
  }

  // Only this listener turns bloc states into money. States without a branch here, such as
  // DiscountFailed, leave prices_ alone and affect only what content draws.
  void onState(BuildContext& at, const PaymentState& state) {
    const auto& request = view().request;
    if (std::holds_alternative<InsufficientCredits>(state)) {
      UIHelper::showDialogMessage(at, "No credits available ! ").detach();
    } else if (std::holds_alternative<CreditsRemoved>(state) || std::holds_alternative<DiscountEnabled>(state)) {
      // Opening the coupon field and dropping a coupon or credits all end here, so the total
      // starts again from the full amount before anything new is taken off.
      setState([&] { PaymentSheet::resetTotal(prices_, request); });
    } else if (const auto* credits = std::get_if<CreditsApplied>(&state)) {
      // The remaining sum replaces only the running total; shownTotal still adds fees, test pass
      // and add-ons. With 100 remaining and a fee of 20, the sheet shows 120.
      setState([&] { prices_.total = credits->remaining; });
    } else if (const auto* applied = std::get_if<DiscountApplied>(&state)) {
      setState([&] { PaymentSheet::applyCoupon(prices_, applied->coupon, request); });
    }
  }

  // Rebuilds the whole sheet from the current state. The controls depend on which state is held:
  // DiscountApplied brings the green banner, DiscountEnabled the text field, DiscountFailed the
  // red message and CreditsApplied the ticked checkbox. As a state is one of these at a time, a
  // coupon and credits are never shown together.
  ViewRef content(const PaymentState& state) {
    const auto& request = view().request;
    const bool discountApplied = std::holds_alternative<DiscountApplied>(state);
    const auto* credits = std::get_if<CreditsApplied>(&state);
    PaymentSheet::Shown shown{.discountApplied = discountApplied};
    if (credits) shown.creditsUsed = credits->creditsUsed;
    Views children;
    for (const auto& row : PaymentSheet::rows(request, prices_, switches_, shown)) children.push_back(priceRow(row));
    children.push_back(SizedBox({.height = 8}));

    if (switches_.isCreditsEnabled)
      children.push_back(Row({.children = {Checkbox({.value = credits != nullptr, .onChanged = guarded([this, discountApplied](bool on) {
                                                      if (!on) return bloc_->add(RemoveCredits{});
                                                      // The coupon goes first, so its removal is queued
                                                      // ahead of the credits. The credits are then asked
                                                      // for against prices_.amount, the price before any
                                                      // coupon, rather than the discounted total.
                                                      if (discountApplied) removeCoupon();
                                                      bloc_->add(ApplyCredits{prices_.amount});
                                                    })}),
                                           Text("Use Credits")}}));
    const bool couponsOff = request.allowCouponInput;
    if (switches_.isDiscountEnabled && !couponsOff && !discountApplied && !std::holds_alternative<DiscountEnabled>(state))
      children.push_back(Align({.alignment = Alignments::centerLeft,
                                .child = OutlinedButton({.onPressed = guarded([this] { bloc_->add(ShowDiscount{}); }),
                                                         .child = Text("  Apply Coupon  ")})}));
    if (discountApplied)
      children.push_back(Container({.padding = EdgeInsets::all(8),
                                    .decoration = BoxDecoration{.color = kPaleGreen, .borderRadius = BorderRadius::circular(6)},
                                    .child = Row({.children = {Icon(Icons::check, {.color = kGreen}), SizedBox({.width = 6}),
                                                               Expanded({.child = Text("Coupon Applied Successfully - " + prices_.couponMsg,
                                                                                       {.style = TextStyle{.color = kGreen}})})}})}));
    if (const auto* failed = std::get_if<DiscountFailed>(&state))
      children.push_back(Row({.children = {Icon(Icons::close, {.color = Colors::red}), SizedBox({.width = 6}),
                                           Text(failed->message, {.style = TextStyle{.color = Colors::red}})}}));
    if (std::holds_alternative<DiscountEnabled>(state))
      children.push_back(TextField({.controller = &coupon_,
                                    .decoration = InputDecoration{.hintText = "Discount Coupon",
                                                                  .suffixIcon = TextButton({.onPressed = guarded([this] { applyCoupon(); }),
                                                                                            .child = Text("Apply")}),
                                                                  .filled = true,
                                                                  .fillColor = kFieldGrey},
                                    .textCapitalization = TextCapitalization::characters}));
    children.push_back(SizedBox({.height = 12}));

    // A purchase that costs nothing has nothing to scan, so only "Pay Online" stays, and payOnline
    // passes the free flag on.
    const bool free = PaymentSheet::isFree(prices_);
    Views buttons{Expanded({.child = PrimaryButton({.onPressed = guarded([this, credits] { payOnline(credits); }), .text = "Pay Online"})})};
    if (!switches_.isQrPaymentHidden && !free) {
      std::optional<CreditsApplied> used = credits ? std::optional(*credits) : std::nullopt;
      buttons.push_back(SizedBox({.width = 8}));
      buttons.push_back(Expanded({.child = SecondaryButton({.onPressed = guarded([this, used] { scanQr(used); }),
                                                            .text = "Scan Qr",
                                                            .leading = Icon(kQrIcon, {.size = 18})})}));
    }
    if (discountApplied && !couponsOff) {
      buttons.push_back(SizedBox({.width = 8}));
      buttons.push_back(Expanded({.child = SecondaryButton({.onPressed = guarded([this] { removeCoupon(); }), .text = "Remove Coupon"})}));
    }
    children.push_back(Row({.children = std::move(buttons)}));
    return SingleChildScrollView(Padding({.padding = EdgeInsets::all(16),
                                          .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                           .mainAxisSize = MainAxisSize::min,
                                                           .children = std::move(children)})}));
  }

  // The code is upper-cased before it is sent, so "save10" goes out as "SAVE10" however it was
  // typed. The item, plan and instalments go with it to identify the purchase.
  void applyCoupon() {
    const auto& request = view().request;
    bloc_->add(ApplyDiscount{upper(coupon_.text()), request.itemTypeCode(), request.itemId, planId(), request.installmentNumbers()});
  }

  // The event puts the coupon field back in place of the banner, and the stored coupon is removed
  // as well, so that a later checkout does not find it.
  void removeCoupon() {
    bloc_->add(ShowDiscount{});
    storage::LocalRepo().remove(storage::keys::kDiscountModel);
  }

  // Builds the request for either checkout as a copy, leaving the sheet's own request as it was.
  // With a total of 450, a fee of 9 and add-ons of 100, the amount becomes "559.0". The credits
  // are set only when some are in use; they are already off the amount and must not be subtracted
  // again.
  models::CommonPaymentModel leavingRequest(const CreditsApplied* credits) const {
    // The checkout asks the gateway for what the student saw here: coupon, credits, fees and
    // add-ons included.
    models::PaymentCopyOptions copy{.amount = PaymentSheet::moneyText(PaymentSheet::shownTotal(prices_))};
    if (credits) copy.referCredits = PaymentSheet::moneyText(credits->creditsUsed);
    return view().request.copyWith(copy);
  }

  // The free flag and the amount in the request both come from shownTotal, so they cannot
  // disagree.
  void payOnline(const CreditsApplied* credits) {
    leave(std::make_shared<CommonPayment>(leavingRequest(credits), view().storeNotes, PaymentSheet::isFree(prices_)));
  }

  // The pointer handed to leavingRequest refers to this call's own parameter, which is enough
  // because the credits are turned into text before the call returns.
  void scanQr(std::optional<CreditsApplied> credits) {
    leave(std::make_shared<QRCodePaymentScreen>(leavingRequest(credits ? &*credits : nullptr), view().storeNotes));
  }

  // The order matters. The flag is set before pop because dispose reads it, and the navigator is
  // fetched first so that push does not need this sheet's context once it has been popped. The
  // screen is already built by then, so it no longer reads from the sheet.
  void leave(ViewRef screen) {
    leftForPayment_ = true;
    auto& navigator = Navigator::of(context());
    navigator.pop();
    navigator.push(pageRoute(std::move(screen))).detach();
  }

  std::shared_ptr<PaymentBloc> bloc_;
  // Set by opening() in initState, then changed by onState and loadConfiguration; content only
  // reads it.
  PaymentSheet::Prices prices_;
  PaymentSheet::Switches switches_;
  TextEditingController coupon_;
  bool leftForPayment_ = false;
};

}  // namespace

std::unique_ptr<StateBase> IndividualPaymentDialog::createState() const { return std::make_unique<IndividualPaymentDialogState>(); }

}  // namespace app
