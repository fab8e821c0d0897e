/*
 * Pins the amounts, discounts, credits and texts the app shows around a purchase. Most tests walk
 * a table of inputs and expected results and print the failing row's name or inputs, so a new rule
 * usually means a new row. Prices come in as text and go out as text, which makes the exact
 * spelling of a result, such as "1500.0" against "1500", part of what is checked. The helpers are
 * called directly and no state is set up between tests.
 */
#include "app/helpers/price_format.h"

#include <gtest/gtest.h>

#include "app/helpers/payment_description.h"
#include "app/helpers/strings.h"
#include "platform/text/format_error.h"

namespace app {
namespace {

using UIHelper::CoursePurchaseChoice;
using UIHelper::OfferPrices;

// The first text is what calculateAmountForCourse returns for a plain course, the second what
// calculatePriceWithoutGstForCourse returns.
const OfferPrices coursePrices{"1999", "1694"};

TEST(CourseAmount, FirstApplicableChoiceWins) {
  struct Case {
    const char* name;
    CoursePurchaseChoice choice;
    const char* amount;
    const char* withoutGst;
  };
  // The order of precedence is installments, pricing plan, subscription plan, course. A plan that
  // is present but has no prices still wins and gives "0"; it does not fall back to the course's
  // 1999. Installments are summed, 1000 + 500 = "1500.0", and one without a price adds nothing, so
  // nullopt and 250.5 give "250.5".
  const Case cases[] = {
      {"course only", {.course = coursePrices}, "1999", "1694"},
      {"course without prices", {}, "0", "0"},
      {"subscription plan", {.course = coursePrices, .subscriptionPlan = OfferPrices{"499", "423"}}, "499", "423"},
      {"pricing plan before subscription",
       {.course = coursePrices, .pricingPlan = OfferPrices{"999", "847"}, .subscriptionPlan = OfferPrices{"499", "423"}},
       "999",
       "847"},
      {"plan without prices", {.course = coursePrices, .pricingPlan = OfferPrices{}}, "0", "0"},
      // Installments come first, even an empty list, and have no price without GST.
      {"installments",
       {.course = coursePrices, .installmentPrices = std::vector<std::optional<double>>{1000, 500}, .pricingPlan = OfferPrices{"999", "847"}},
       "1500.0",
       "1500.0"},
      {"empty installments", {.course = coursePrices, .installmentPrices = std::vector<std::optional<double>>{}}, "0.0", "0.0"},
      {"installment without price",
       {.course = coursePrices, .installmentPrices = std::vector<std::optional<double>>{std::nullopt, 250.5}},
       "250.5",
       "250.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UIHelper::calculateAmountForCourse(c.choice), c.amount) << c.name;
    EXPECT_EQ(UIHelper::calculatePriceWithoutGstForCourse(c.choice), c.withoutGst) << c.name;
  }
}

TEST(Discount, Validity) {
  // A discount is valid when both texts are numbers and the price is above zero and below the MRP.
  // Equal values fail, and so does -5 against -1 although it is the smaller. Blanks around a
  // number and exponents are accepted: " 500 " with "1e2" compares 500 with 100.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"500", "300", true}, {"300", "300", false}, {"300", "500", false}, {"", "300", false},  {"500", "", false},
      {"abc", "3", false},  {"500", "0", false},   {"-1", "-5", false},   {"500.5", "500", true}, {" 500 ", "1e2", true},
  };
  for (const auto& [mrp, price, valid] : cases) EXPECT_EQ(UIHelper::isDiscoutValid(mrp, price), valid) << mrp << " " << price;
}

TEST(Discount, Percentage) {
  // The price comes first here and the MRP second, the reverse of the validity table. The result
  // is (MRP - price) / MRP in whole percent: 200 of 300 gives 33.3, shown as "33", and 600 of 500
  // gives "-20". An MRP of zero, unreadable text and an infinite price give "0".
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"200", "300", "33"}, {"0", "500", "100"}, {"100", "0", "0"},   {"x", "500", "0"}, {"100", "", "0"},
      {"250", "500", "50"}, {"175", "350", "50"}, {"1", "8", "88"},  // 87.5 rounds away from zero
      {"600", "500", "-20"}, {"500", "500", "0"}, {"Infinity", "500", "0"},
  };
  for (const auto& [price, mrp, text] : cases)
    EXPECT_EQ(UIHelper::calculateDiscountPercentage(price, mrp), text) << price << " of " << mrp;
}

TEST(ReferralCredits, AtLeastTenStaysToPay) {
  EXPECT_EQ(UIHelper::usableCredits(100, "30"), 30);
  // Ten must remain to be paid, so the 95 on offer is cut to 100 - 10 = 90, while the 30 above is
  // under that limit and passes whole.
  EXPECT_EQ(UIHelper::usableCredits(100, "95"), 90);
  EXPECT_EQ(UIHelper::usableCredits(100, std::nullopt), 0);
  EXPECT_EQ(UIHelper::usableCredits(10, "50"), 0);
  EXPECT_EQ(UIHelper::usableCredits(5, "50"), -5);
  // Credits must be a whole number. A fraction throws instead of being cut to 12, so callers have
  // to expect the exception.
  EXPECT_THROW(UIHelper::usableCredits(100, "12.5"), platform::FormatError);
}

TEST(PaymentDescription, ByKind) {
  using T = PaymentItemType;
  // Several kinds share one wording: study material, notes and store items are all a "Book", and
  // linked, folder and Drive courses are all a "Course". A cart has no description, so its text is
  // empty even though a title is passed.
  const std::pair<T, const char*> cases[] = {
      {T::course, "Buying a Course : Physics"},         {T::googleDriveCourse, "Buying a Course : Physics"},
      {T::testSeries, "Buying a Test Series : Physics"}, {T::studyMaterial, "Buying a Book : Physics"},
      {T::dynamicNotes, "Buying a Book : Physics"},     {T::store, "Buying a Book : Physics"},
      {T::counselling, "Buying a Counselling : Physics"}, {T::linkedCourse, "Buying a Course : Physics"},
      {T::folderCourse, "Buying a Course : Physics"},   {T::cart, ""},
      {T::testpass, "Buying a Test Pass : Physics"},    {T::workshop, "Buying a Workshop : Physics"},
  };
  for (const auto& [type, text] : cases) EXPECT_EQ(UIHelper::getPaymentDescription("Physics", type), text);
  // The item type chooses the place named in the last sentence: a folder course is found in My
  // Courses, a store item in Purchases.
  EXPECT_EQ(UIHelper::purchaseDoneMessage("Transaction Successful", "Physics", T::folderCourse),
            "Transaction Successful: Physics is yours. Find it in My Courses.");
  EXPECT_EQ(UIHelper::purchaseDoneMessage("Payment successful", "Formula Cards", T::store),
            "Payment successful: Formula Cards is yours. Find it in Purchases.");
  EXPECT_EQ(paymentItemTypeNumber(T::testpass), 25);
}

TEST(StringsTest, CurrencyAndBuy) {
  EXPECT_EQ(Strings::rupeeSymbol(), "₹");
  EXPECT_EQ(Strings::rupeeSymbol({.currency = "INR"}), "₹");
  EXPECT_EQ(Strings::rupeeSymbol({.currency = ""}), "₹");
  // A currency other than INR is shown by its code and a blank, ready to stand before the amount.
  // No currency and an empty one both fall back to the rupee sign.
  EXPECT_EQ(Strings::rupeeSymbol({.currency = "USD"}), "USD ");
  EXPECT_EQ(Strings::buy(), "Buy");
  EXPECT_EQ(Strings::buy({.suffix = " Now"}), "Buy Now");
}

}  // namespace
}  // namespace app
