/*
 * Works out the amounts shown and charged for a purchase: the price of the chosen option, the
 * discount against the MRP and the referral credits that may be used. Prices arrive as text and
 * unreadable ones mostly count as 0, while an unreadable credit text throws.
 */
#include "app/helpers/price_format.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/text/number_text.h"

namespace app::UIHelper {

namespace {

std::string installmentSum(const std::vector<std::optional<double>>& prices) {
  double sum = 0;
  // A price goes through its text, so one that is missing (or does not read back) counts 0.
  for (const auto& price : prices) {
    if (!price) continue;
    sum += platform::tryParseDouble(platform::doubleToString(*price)).value_or(0);
  }
  return platform::doubleToString(sum);
}

// The first option present decides, even when it has no price: a pricing plan without one gives
// "0" and the subscription plan is not tried. `pick` is not used for installments, so both public
// functions return the same sum for them.
template <class Pick>
std::string chosenPrice(const CoursePurchaseChoice& choice, Pick pick) {
  if (choice.installmentPrices) return installmentSum(*choice.installmentPrices);
  if (choice.pricingPlan) return pick(*choice.pricingPlan).value_or("0");
  if (choice.subscriptionPlan) return pick(*choice.subscriptionPlan).value_or("0");
  return pick(choice.course).value_or("0");
}

}  // namespace

std::string calculateAmountForCourse(const CoursePurchaseChoice& choice) {
  return chosenPrice(choice, [](const OfferPrices& prices) { return prices.price; });
}

std::string calculatePriceWithoutGstForCourse(const CoursePurchaseChoice& choice) {
  return chosenPrice(choice, [](const OfferPrices& prices) { return prices.priceWithoutGst; });
}

bool isDiscoutValid(std::string_view first, std::string_view second) {
  if (first.empty() || second.empty()) return false;
  const auto mrp = platform::tryParseDouble(first);
  const auto price = platform::tryParseDouble(second);
  return mrp && price && *mrp > 0 && *price > 0 && *mrp > *price;
}

std::string calculateDiscountPercentage(std::string_view price, std::string_view mrp) {
  const auto priceValue = platform::tryParseDouble(price);
  const auto mrpValue = platform::tryParseDouble(mrp);
  if (!priceValue || !mrpValue || *mrpValue == 0) return "0";
  // For 200 against 300 this is 100 - 66.67, rounded to 33. A price above the MRP gives a negative
  // number: 300 against 200 is -50.
  const double discount = std::round(100 - *priceValue / *mrpValue * 100);
  // An infinite or undefined discount (a price of "Infinity" or "NaN") has no whole number.
  if (!std::isfinite(discount)) return "0";
  // Rounding can leave a negative zero, as for 100.2 against 100, which would print as "-0"; the
  // comparison replaces it with plain zero.
  return fmt::format("{:.0f}", discount == 0 ? 0.0 : discount);
}

long long wholeNumberOf(std::string_view text) {
  const auto value = platform::tryParseDouble(text);
  if (!value || !std::isfinite(*value)) return 0;
  return static_cast<long long>(std::trunc(*value));
}

double usableCredits(double price, std::optional<std::string_view> referCredits) {
  const auto credits = referCredits ? platform::parseInt(*referCredits) : 0;
  double payable = price - static_cast<double>(credits);
  // Price 50 with 45 credits leaves 5, raised to 10, so 40 credits are usable. Price 8 without
  // credits is raised to 10 as well and gives -2.
  if (payable < 10) payable = 10;
  return price - payable;
}

}  // namespace app::UIHelper
