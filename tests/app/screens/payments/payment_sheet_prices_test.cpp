/*
 * Checks the arithmetic behind the payment sheet without drawing it. opening turns a request into
 * prices, applyCoupon changes them in place, resetTotal undoes that, and rows makes the labelled
 * lines the sheet shows. The tests go through those calls in that order and compare the texts, so
 * rounding, signs and the order of the rows are all held fast.
 */
#include "app/screens/payments/payment_sheet_prices.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace app::PaymentSheet {
namespace {

using models::CommonPaymentModel;
using models::Json;

CommonPaymentModel request(std::string amount) {
  return CommonPaymentModel{.itemId = "12", .itemType = PaymentItemType::course, .title = "Physics", .amount = std::move(amount)};
}

// The values are passed as text. An empty or zero maxDiscount stands for no cap, as the cases
// below show.
models::DiscountDataModel coupon(const char* percentOff, const char* flatPrice, const char* maxDiscount) {
  return models::DiscountDataModel::fromJson(Json{{"coupon_code", "C"}, {"percent_off", percentOff}, {"flat_price", flatPrice},
                                                  {"expiry_date", "2030-01-01"}, {"coupon_msg", "the coupon's own text"},
                                                  {"maxdiscount", maxDiscount}});
}

std::vector<Row> shownRows(const CommonPaymentModel& r, const Prices& p, Shown shown = {}) { return rows(r, p, Switches{}, shown); }

TEST(PaymentSheetRows, PriceGstAndHandlingFeesGiveTheirRowsAndTotal) {
  struct Case {
    const char* what;
    CommonPaymentModel request;
    std::vector<Row> rows;
  };
  auto withGst = request("1180");
  // The tax is what is left of the amount: 1180 - 1000 = 180. The total stays at the request's
  // 1180.
  withGst.priceWithoutGst = "1000";
  auto noGstMark = request("499");
  noGstMark.priceWithoutGst = "-1";
  auto kicker = request("1000");
  kicker.kicker = "2.5";
  auto planKicker = kicker;
  // With a plan the fee is worked out on the plan's price, 2.5 % of 900 = 22.5, raised to 23. The
  // Price row still shows the request's 1000, so the total is 1023.
  planKicker.coursePricingPlan = models::PricingPlan::fromJson(Json{{"id", "2"}, {"price", "900"}});
  auto quorvel = request("500");
  quorvel.kicker = "0";
  // The fee itself is zero, so the whole 99 in the handling row comes from this price.
  quorvel.quorvelPrice = "99";
  auto addOns = request("999");
  // One price is text and the other a number; both are read, and 100 + 250 gives 350.
  addOns.upsellItems = {models::UpsellItem::fromJson(Json{{"price", "100"}}), models::UpsellItem::fromJson(Json{{"price", 250}})};
  // An extension's price beside the whole course's price before tax.
  auto beforeTaxAbove = request("1000");
  // Subtracting would give 1000 - 5085, a negative tax, so the row is left out and the price is
  // shown whole.
  beforeTaxAbove.priceWithoutGst = "5085";
  auto dollars = request("20");
  dollars.currency = "USD";

  const Case cases[] = {
      {"plain", request("499"), {{"Physics", "", true}, {"Price", "₹ 499.0"}, {"Total", "₹ 499.0", true}}},
      {"with GST", withGst, {{"Physics", "", true}, {"Price", "₹ 1000.0"}, {"GST", "₹ 180.0"}, {"Total", "₹ 1180.0", true}}},
      {"-1 means no price without GST", noGstMark, {{"Physics", "", true}, {"Price", "₹ 499.0"}, {"Total", "₹ 499.0", true}}},
      {"2.5 % of 1000", kicker,
       {{"Physics", "", true}, {"Price", "₹ 1000.0"}, {"Internet Handling Fees", "+ ₹ 25.0"}, {"Total", "₹ 1025.0", true}}},
      {"the fee on the plan's 900 rounds 22.5 up to 23", planKicker,
       {{"Physics", "", true}, {"Price", "₹ 1000.0"}, {"Internet Handling Fees", "+ ₹ 23.0"}, {"Total", "₹ 1023.0", true}}},
      {"the tier's price among the fees", quorvel,
       {{"Physics", "", true}, {"Price", "₹ 500.0"}, {"Internet Handling Fees", "+ ₹ 99.0"}, {"Total", "₹ 599.0", true}}},
      {"add-ons summed", addOns, {{"Physics", "", true}, {"Price", "₹ 999.0"}, {"Add Ons", "+ ₹ 350.0"}, {"Total", "₹ 1349.0", true}}},
      {"a price before tax above the price makes no tax", beforeTaxAbove,
       {{"Physics", "", true}, {"Price", "₹ 1000.0"}, {"Total", "₹ 1000.0", true}}},
      {"another currency", dollars, {{"Physics", "", true}, {"Price", "USD  20.0"}, {"Total", "USD  20.0", true}}},
  };
  for (const auto& c : cases) EXPECT_EQ(shownRows(c.request, opening(c.request)), c.rows) << c.what;

  // Zero in either spelling, an empty text and a negative number all mean that there is no fee.
  for (const char* noFee : {"0.00", "", "-2", "0"}) {
    auto r = request("1000");
    r.kicker = noFee;
    EXPECT_FALSE(opening(r).hasKicker) << '"' << noFee << '"';
  }
}

TEST(PaymentSheetRows, CouponsTakeTheirShareRoundedUpAndACappedOneNamesTheDiscountGiven) {
  struct Case {
    const char* what;
    const char* amount;
    models::DiscountDataModel coupon;
    double discount;
    std::string message;
    std::string total;
  };
  // Rounding goes up twice in the second case: 10 % of 139.5 is 13.95 and counts as 14, and the
  // total comes to 126.0, not 125.5. Its message is replaced although the cap of 50 is not
  // reached; without a cap the coupon's own text stays.
  const Case cases[] = {
      {"10 % capped at 50", "1000", coupon("10", "0", "50"), 50, "Flat ₹50.0 off ! ", "₹ 950.0"},
      {"10 % under a cap of 50 it does not reach", "139.5", coupon("10", "0", "50"), 14, "Flat ₹14.0 off ! ", "₹ 126.0"},
      {"10 % without a cap", "1000", coupon("10", "0", ""), 100, "the coupon's own text", "₹ 900.0"},
      {"a flat 99.5 rounds up", "1000", coupon("0", "99.5", "0"), 100, "the coupon's own text", "₹ 900.0"},
  };
  for (const auto& c : cases) {
    const auto r = request(c.amount);
    auto prices = opening(r);
    applyCoupon(prices, c.coupon, r);
    EXPECT_EQ(prices.discount, c.discount) << c.what;
    EXPECT_EQ(prices.couponMsg, c.message) << c.what;
    const auto shown = shownRows(r, prices, {.discountApplied = true});
    // Title, price, discount and total, which fixes the places 2 and 3 read below.
    ASSERT_EQ(shown.size(), 4u) << c.what;
    EXPECT_EQ(shown[2], (Row{"Discount", "-  ₹ " + moneyText(c.discount)})) << c.what;
    EXPECT_EQ(shown[3].value, c.total) << c.what;
  }
}

TEST(PaymentSheetRows, TheHandlingFeeFollowsTheDiscountAndComesBackWithTheCouponRemoved) {
  auto r = request("1000");
  r.kicker = "2.5";
  auto prices = opening(r);
  applyCoupon(prices, coupon("0", "100", ""), r);
  EXPECT_EQ(prices.kicker, 23) << "2.5 % of 900, rounded up";
  // Takes the request again because the discounted prices no longer hold the full amount: the
  // total returns to 1000 and its fee to 25.
  resetTotal(prices, r);
  EXPECT_EQ(prices.total, 1000);
  EXPECT_EQ(prices.kicker, 25) << "the fee of the whole amount again";
}

TEST(PaymentSheetRows, TheTestPassRowAndFreeness) {
  auto grouped = request("1000");
  grouped.addTestpassForGroupedPurchase(199);
  auto prices = opening(grouped);
  // The pass is kept beside the total and not in it. That is why the total can reach 0 below while
  // 199 is still to pay, and why isFree has to look at both.
  prices.testpassPrice = 199;
  EXPECT_EQ(shownRows(grouped, prices)[2], (Row{"Testpass", "+ ₹ 199.0"}));
  EXPECT_EQ(shownRows(grouped, prices).back().value, "₹ 1199.0");
  EXPECT_EQ(rows(grouped, prices, Switches{.isTestpassRowShown = false}, {}).size(), 3u) << "mandatory: no row";

  // A coupon that takes the whole price leaves the test pass to pay: not free.
  applyCoupon(prices, coupon("0", "1000", ""), grouped);
  EXPECT_EQ(prices.total, 0);
  EXPECT_EQ(shownRows(grouped, prices).back().value, "₹ 199.0");
  EXPECT_FALSE(isFree(prices));
  prices.testpassPrice = 0;
  EXPECT_TRUE(isFree(prices));

  auto direct = request("299");
  direct.addTestpassForDirectPurchase();
  EXPECT_EQ(shownRows(direct, opening(direct)).size(), 3u) << "the pass is the item: no row of its own";

  auto credited = request("500");
  auto withCredits = opening(credited);
  // The credits are already taken off here, 500 - 100. creditsUsed only fills its row; subtracting
  // it again would show 300.
  withCredits.total = 400;
  const auto shown = shownRows(credited, withCredits, {.creditsUsed = 100});
  EXPECT_EQ(shown[2], (Row{"Credits", "-  ₹ 100.0"}));
  EXPECT_EQ(shown[3].value, "₹ 400.0");
}

}  // namespace
}  // namespace app::PaymentSheet
