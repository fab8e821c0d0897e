#pragma once

#include "app/models/payments/common_payment_model.h"
#include "app/models/payments/test_pass_data.h"
#include "app/models/tests/test_series_data.h"
#include "engine/views/stateless_view.h"

namespace app {

// The card above the tests of a series not yet bought: its price and "Buy Now", or, opened
// from a test pass, a header whose "Unlock All Test Series" buys the pass itself.
class MockTestPackage final : public engine::StatelessView {
 public:
  MockTestPackage(models::TestSeriesData series, bool isTestPass) : series(std::move(series)), isTestPass(isTestPass) {}
  engine::ViewRef build(engine::BuildContext& context) const override;

  models::TestSeriesData series;
  bool isTestPass;

  // What "Buy Now" hands to the payment flow: the offer price, or the price without one.
  static models::CommonPaymentModel seriesPurchase(const models::TestSeriesData& series);
  // What "Unlock All Test Series" hands on for the stored pass.
  static models::CommonPaymentModel testPassPurchase(const models::TestPassData& pass);
  // The price line's texts: the amount with its sign, and the list price to strike through
  // when the discount is valid.
  struct PriceLine {
    std::string amount;
    std::optional<std::string> struckPrice;
  };
  static PriceLine priceLine(const models::TestSeriesData& series);

 private:
  engine::ViewRef _cardHeader(engine::BuildContext& context) const;
  engine::ViewRef _cardHeaderWidget(engine::BuildContext& context) const;
};

}  // namespace app
