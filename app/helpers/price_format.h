#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app::UIHelper {

// The prices a purchase choice offers, as the course, plan and installment records carry them.
struct OfferPrices {
  std::optional<std::string> price = {};
  std::optional<std::string> priceWithoutGst = {};
};

// What the student chose to buy. The first rule that applies picks the amount: installments
// (even an empty list), then the pricing plan, then the subscription plan, then the course.
struct CoursePurchaseChoice {
  OfferPrices course = {};
  // `ins_price` of each chosen installment; an installment has no price without GST.
  std::optional<std::vector<std::optional<double>>> installmentPrices = {};
  std::optional<OfferPrices> pricingPlan = {};
  std::optional<OfferPrices> subscriptionPlan = {};
};

// The amount as text: a sum of installments is a real number ("1500.0", "0.0"); a plan's or
// the course's price is its text, "0" when it has none.
std::string calculateAmountForCourse(const CoursePurchaseChoice& choice);
std::string calculatePriceWithoutGstForCourse(const CoursePurchaseChoice& choice);

// True only when both texts are numbers above 0 and the first (MRP) exceeds the second (price).
bool isDiscoutValid(std::string_view first, std::string_view second);
// The whole-number discount of `price` against `mrp` ("33" for 200 against 300); "0" when
// either is no number or the MRP is 0. Callers append "% Off".
std::string calculateDiscountPercentage(std::string_view price, std::string_view mrp);

// A decimal text read as a whole number, the fraction dropped towards zero ("3000.0" is 3000,
// "-2.7" is -2); 0 for a text that is no number.
long long wholeNumberOf(std::string_view text);

// The referral credits usable on `price`, given the stored profile's `refer_credits` (absent:
// none): at least 10 stays to be paid, so a price of 10 or less gives 0 or less. A credit
// text that is not a whole number throws platform::FormatError.
double usableCredits(double price, std::optional<std::string_view> referCredits);

}  // namespace app::UIHelper
