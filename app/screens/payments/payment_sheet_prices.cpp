/*
 * Computes the payment sheet's money from the request. opening() fills a Prices, applyCoupon and
 * resetTotal change its running total and handling fee, and rows() turns it into labelled text.
 * The running total leaves out test pass, fees and add-ons, which shownTotal adds at the end, so
 * the "Total" row, the free check and the amount sent to the checkout all rest on one sum.
 * opening() must come first, since the other functions rely on the amount and flags it sets.
 */
#include "app/screens/payments/payment_sheet_prices.h"

#include <algorithm>
#include <cmath>

#include "app/helpers/blank_text.h"
#include "app/helpers/strings.h"
#include "app/models/catalogue/carried_value.h"
#include "platform/text/number_text.h"

namespace app::PaymentSheet {

using models::CommonPaymentModel;

namespace {

// Text that is not a number counts as 0, so a malformed price adds nothing instead of failing.
double number(const std::string& text) { return platform::tryParseDouble(text).value_or(0); }
double number(const models::JsonValue& value) { return value.isNull() ? 0 : number(models::textForm(value)); }

// A percentage text that means a fee: not blank, not nothing, not negative.
bool meansAFee(const std::optional<std::string>& text) {
  if (!text) return false;
  const std::string value = trimmed(*text);
  return !value.empty() && value != "0" && value != "0.00" && value.find('-') == std::string::npos;
}

// A coupon value that is given: present, not empty and not "0".
bool given(const models::JsonValue& value) {
  if (value.isNull()) return false;
  const std::string text = models::textForm(value);
  return !text.empty() && text != "0";
}

// Absent, blank and "-1" all mean that no price before tax was given; opening() then uses the full
// amount and the tax comes out as 0.
bool priceWithoutGstMissing(const CommonPaymentModel& request) {
  return !request.priceWithoutGst || trimmed(*request.priceWithoutGst).empty() || *request.priceWithoutGst == "-1";
}

}  // namespace

std::string moneyText(double value) { return platform::doubleToString(value); }

std::string currencyText(const CommonPaymentModel& request) { return Strings::rupeeSymbol({.currency = request.currency}); }

double openingKicker(const CommonPaymentModel& request, double amount) {
  double base = amount;
  if (request.coursePricingPlan)
    base = number(request.coursePricingPlan->price);
  else if (request.subscriptionPlan)
    base = number(request.subscriptionPlan->price.value_or(""));
  return std::round(base * (number(request.kicker) / 100));
}

// An amount of 1180 with 1000 before tax gives a GST of 180; with 1500 before tax the price stays
// 1180 and no GST is shown. The test pass price is left at 0 for the caller to set.
Prices opening(const CommonPaymentModel& request) {
  Prices prices;
  prices.amount = number(request.amount);
  if (request.upsellItems)
    for (const auto& item : *request.upsellItems) prices.addOns += number(item.price());
  prices.hasAddOns = prices.addOns > 0;
  // A price before tax above the price belongs to something else (a whole course beside its
  // extension): no tax is made up from it.
  const double beforeTax = priceWithoutGstMissing(request) ? prices.amount : number(*request.priceWithoutGst);
  if (beforeTax > prices.amount) {
    prices.priceWithoutGst = prices.amount;
  } else {
    prices.priceWithoutGst = beforeTax;
    prices.gst = prices.amount - beforeTax;
  }
  prices.hasKicker = meansAFee(request.kicker);
  prices.hasQuorvel = meansAFee(request.quorvelPrice);
  if (prices.hasKicker) prices.kicker = openingKicker(request, prices.amount);
  if (prices.hasQuorvel) prices.quorvelPrice = number(*request.quorvelPrice);
  // Fees and add-ons stay out of this sum, as shownTotal would otherwise count them twice.
  prices.total = prices.amount;
  return prices;
}

// Works on the running total, so each call takes off a further discount. A flat price wins over a
// percentage. For a total of 999, 10 percent is 99.9, rounded up to 100; a cap of 50 brings it
// down to 50 and the total to 949. A 2 percent fee is then 18.98, rounded up to 19.
void applyCoupon(Prices& prices, const models::DiscountDataModel& coupon, const CommonPaymentModel& request) {
  prices.couponMsg = coupon.couponMsg;
  if (given(coupon.flatPrice))
    prices.discount = std::ceil(number(coupon.flatPrice));
  else if (given(coupon.percentOff))
    prices.discount = std::ceil(prices.total * (number(coupon.percentOff) / 100));
  if (given(coupon.maxdiscount) && number(coupon.maxdiscount) > 0) {
    prices.maxDiscount = number(coupon.maxdiscount);
    prices.discount = std::min(prices.discount, prices.maxDiscount);
    // The discount given, which the cap may not reach.
    prices.couponMsg = "Flat " + currencyText(request) + moneyText(prices.discount) + " off ! ";
  }
  prices.total = std::ceil(prices.total - prices.discount);
  if (prices.hasKicker) prices.kicker = std::ceil(prices.total * (number(request.kicker) / 100));
}

// Of the parts shownTotal adds up, only the total and this fee move with a coupon, so only they
// are put back.
void resetTotal(Prices& prices, const CommonPaymentModel& request) {
  prices.total = prices.amount;
  if (prices.hasKicker) prices.kicker = openingKicker(request, prices.amount);
}

// The parts are plain sums of money by now: quorvelPrice is added as it stands, while kicker was
// already worked out from its percentage.
double shownTotal(const Prices& prices) {
  return prices.total + prices.testpassPrice + prices.quorvelPrice + prices.kicker + prices.addOns;
}

// Credits that cover the whole price do not make a purchase free while a fee remains: a total of 0
// with a fee of 20 still has 20 to pay.
bool isFree(const Prices& prices) { return shownTotal(prices) == 0; }

// Price is shown before tax when there is a GST row, so that the two add up to the amount. The
// credits row is for display only, because the total already holds what remains after them.
std::vector<Row> rows(const CommonPaymentModel& request, const Prices& prices, const Switches& switches, const Shown& shown) {
  const std::string currency = currencyText(request);
  auto money = [&](const char* prefix, double value) { return std::string(prefix) + currency + " " + moneyText(value); };
  std::vector<Row> out{{request.title, "", true}, {"Price", money("", prices.gst != 0 ? prices.priceWithoutGst : prices.amount)}};
  if (prices.gst != 0) out.push_back({"GST", money("", prices.gst)});
  if (shown.discountApplied) out.push_back({"Discount", money("-  ", prices.discount)});
  if (request.isTestpassSelected && !request.testpassDirectPurchase && switches.isTestpassRowShown)
    out.push_back({"Testpass", money("+ ", prices.testpassPrice)});
  // Both fees share one row, shown if either was given.
  if (prices.hasKicker || prices.hasQuorvel) out.push_back({"Internet Handling Fees", money("+ ", prices.kicker + prices.quorvelPrice)});
  if (prices.hasAddOns) out.push_back({"Add Ons", money("+ ", prices.addOns)});
  if (shown.creditsUsed) out.push_back({"Credits", money("-  ", *shown.creditsUsed)});
  out.push_back({"Total", money("", shownTotal(prices)), true});
  return out;
}

}  // namespace app::PaymentSheet
