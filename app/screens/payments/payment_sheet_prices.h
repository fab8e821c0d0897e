#pragma once

#include <string>
#include <vector>

#include "app/models/payments/common_payment_model.h"
#include "app/models/payments/discount_data_model.h"

// The money of the payment sheet: what it opens with, what a coupon does to it and the rows it
// shows. All amounts are in the currency's main unit.
namespace app::PaymentSheet {

struct Prices {
  double amount = 0;
  double priceWithoutGst = 0;
  double gst = 0;
  double kicker = 0;  // the handling fee
  double quorvelPrice = 0;
  double testpassPrice = 0;
  double addOns = 0;
  double discount = 0;
  double maxDiscount = 0;
  double total = 0;  // before the test pass, fees and add-ons
  bool hasKicker = false, hasQuorvel = false, hasAddOns = false;
  std::string couponMsg;
};

// What the stored configuration switches (defaults: no configuration).
struct Switches {
  bool isTestpassRowShown = true;
  bool isDiscountEnabled = true;
  bool isQrPaymentHidden = false;
  bool isCreditsEnabled = false;
};

// What the bloc's state adds to the rows.
struct Shown {
  bool discountApplied = false;
  std::optional<double> creditsUsed;
};

struct Row {
  std::string label;
  std::string value;  // empty for the title
  bool bold = false;
  bool operator==(const Row&) const = default;
};

// 499 prints as 499.0, 12.5 as 12.5.
std::string moneyText(double value);
// "₹" for "INR" or no currency, else the code and a blank.
std::string currencyText(const models::CommonPaymentModel& request);

Prices opening(const models::CommonPaymentModel& request);
// The handling fee of the opening rule: the plan's price (pricing, then subscription) or the
// amount, times the request's percentage, rounded half away from zero.
double openingKicker(const models::CommonPaymentModel& request, double amount);
// The coupon taken off the running total; the fee follows the discounted total.
void applyCoupon(Prices& prices, const models::DiscountDataModel& coupon, const models::CommonPaymentModel& request);
// Back to the amount (coupon removed or the coupon field opened): the fee by the opening rule.
void resetTotal(Prices& prices, const models::CommonPaymentModel& request);

double shownTotal(const Prices& prices);
// Free exactly when the shown "Total" is nothing.
bool isFree(const Prices& prices);

std::vector<Row> rows(const models::CommonPaymentModel& request, const Prices& prices, const Switches& switches, const Shown& shown);

}  // namespace app::PaymentSheet
