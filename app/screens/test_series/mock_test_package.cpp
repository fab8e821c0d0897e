/*
 * Builds the offer card above a series' tests and turns a tap on it into a purchase. The card has
 * two forms: for a test pass, a header whose button buys the stored pass; otherwise a priced card
 * that buys this series. In both, the item's data is first copied into a common payment model,
 * which is then handed to `PaymentHelper`. For a series, the amount shown and the amount bought
 * come from the same helper, so they cannot drift apart.
 */
#include "app/screens/test_series/mock_test_package.h"

#include <nlohmann/json.hpp>

#include "app/helpers/payment_helper.h"
#include "app/helpers/price_format.h"
#include "app/helpers/strings.h"
#include "app/helpers/test_series_rules.h"
#include "app/screens/catalogue/all_course_card.h"
#include "app/screens/test_series/test_pass_look.h"
#include "app/storage/local_repo.h"
#include "app/ui/buttons.h"
#include "app/ui/image_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

using test_series::text;

namespace {

// The offer price, or the list price when the series has none.
std::string amountOf(const models::TestSeriesData& series) {
  // The JSON value is tested for null, not its text for content: an offer price that is present
  // but 0 is still the amount, and only a null one falls back to the list price.
  return series.offerPrice.json().is_null() ? text(series.price) : text(series.offerPrice);
}

// Ends without a message when the purchase flag is missing or false, or when no pass is stored.
// This is a coroutine that uses `context` again after two waits, so the context has to outlive
// them.
Future<void> unlockTestPass(BuildContext& context) {
  const auto canPurchase = co_await storage::LocalRepo::getCanPurchaseTestpass();
  if (!canPurchase.value_or(false)) co_return;
  const auto pass = co_await storage::LocalRepo::getTestpassData();
  if (!pass) co_return;
  PaymentEntryOptions options{.testpassDirectPurchase = true};
  models::CommonPaymentModel purchase = MockTestPackage::testPassPurchase(*pass);
  // Lives in the coroutine's frame, so the helper stays alive until the awaited payment is over.
  PaymentHelper payments;
  co_await payments.startIndividualPayment(context, std::move(purchase), std::move(options));
}

}  // namespace

models::CommonPaymentModel MockTestPackage::seriesPurchase(const models::TestSeriesData& series) {
  models::CommonPaymentModel purchase;
  purchase.itemId = text(series.id);
  purchase.itemType = PaymentItemType::testSeries;
  purchase.title = text(series.title);
  // The bare amount, without the sign and the spaces that `priceLine` adds for display.
  purchase.amount = amountOf(series);
  purchase.image = text(series.logo);
  purchase.kicker = text(series.priceKicker);
  return purchase;
}

models::CommonPaymentModel MockTestPackage::testPassPurchase(const models::TestPassData& pass) {
  models::CommonPaymentModel purchase;
  purchase.itemId = text(pass.id);
  purchase.itemType = PaymentItemType::testpass;
  purchase.title = text(pass.courseName);
  // The pass price is taken as it stands; unlike a series, no offer price is looked at.
  purchase.amount = text(pass.price);
  purchase.image = text(pass.smallCourseLogo);
  purchase.kicker = text(pass.priceKicker);
  // Set for a pass only; `seriesPurchase` leaves this field at its default.
  purchase.isTestpassSelected = true;
  return purchase;
}

MockTestPackage::PriceLine MockTestPackage::priceLine(const models::TestSeriesData& series) {
  // The two trailing spaces keep the amount apart from the struck price, which follows in the same
  // text: an accepted offer of 499 on a list price of 999 shows 499 with its sign, a gap, then 999
  // crossed out.
  PriceLine line{.amount = Strings::rupeeSymbol() + amountOf(series) + "  "};
  // Without a valid discount this stays unset, and `build` then adds no second span.
  if (UIHelper::isDiscoutValid(text(series.price), text(series.offerPrice))) line.struckPrice = text(series.price);
  return line;
}

ViewRef MockTestPackage::_cardHeaderWidget(BuildContext& context) const {
  // The tap starts the coroutine and detaches it, so nothing here waits for the purchase or learns
  // how it ended.
  auto unlock = GestureDetector(
      {.key = ValueKey<std::string>("unlock-all-test-series"),
       .onTap = [&context] { unlockTestPass(context).detach(); },
       .child = Container({.height = 50,
                           .decoration = BoxDecoration{.color = test_pass_look::accent(), .borderRadius = BorderRadius::circular(8)},
                           .alignment = Alignments::center,
                           .child = Text("Unlock All Test Series",
                                         {.style = TextStyle{.color = Colors::white, .fontSize = 15, .fontWeight = FontWeight::bold}})})});
  return Card({.color = Colors::white,
               .borderRadius = BorderRadius::circular(12),
               .child = Padding({.padding = EdgeInsets::all(15),
                                 .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                  .children = {Text(text(series.title), {.style = TextStyle{.fontSize = 17,
                                                                                                             .fontWeight = FontWeight::bold}}),
                                                               SizedBox({.height = 8}), test_pass_look::featureLines(series),
                                                               SizedBox({.height = 15}), unlock}})})});
}

ViewRef MockTestPackage::_cardHeader(BuildContext& context) const {
  return Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                 .children = {test_pass_look::band(_cardHeaderWidget(context)), test_pass_look::mockTestsHeading()}});
}

ViewRef MockTestPackage::build(BuildContext& context) const {
  // The pass form returns before a price is worked out: the series serves it only for the title
  // and the feature lines.
  if (isTestPass) return _cardHeader(context);
  const PriceLine line = priceLine(series);
  std::vector<TextSpan> spans{TextSpan{.text = line.amount}};
  if (line.struckPrice)
    spans.push_back(TextSpan{.text = *line.struckPrice,
                             .style = TextStyle{.color = Colors::grey, .decoration = TextDecoration::lineThrough}});
  auto price = RichText(TextSpan{.style = TextStyle{.color = Colors::black, .fontSize = 16, .fontWeight = FontWeight::bold},
                                 .children = std::move(spans)});
  Views features;
  // Pointers let one loop read the three fields in order without copying them; a line is added for
  // each, with no check for empty text.
  for (const auto* feature : {&series.feature1, &series.feature2, &series.feature3})
    features.push_back(FeatureWidget(text(*feature)));
  // The tap handler gets its own copy of the series, so a later tap does not read from this view,
  // which may be gone by then.
  const models::TestSeriesData bought = series;
  auto buy = PrimaryButton({.onPressed = [&context, bought] { PaymentHelper().handlePurchase(context, seriesPurchase(bought)); },
                            .text = Strings::buy({.suffix = " Now"}),
                            .isFullWidth = true});
  return Card({.key = ValueKey<std::string>("mock-test-package"),
               .color = Colors::white,
               .margin = EdgeInsets::all(10),
               .borderRadius = BorderRadius::circular(12),
               .child = Padding({.padding = EdgeInsets::all(12),
                                 .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                  .children = {Text(text(series.title), {.style = TextStyle{.fontSize = 16,
                                                                                                             .fontWeight = FontWeight::bold},
                                                                                          .maxLines = 3}),
                                                               SizedBox({.height = 6}), price, SizedBox({.height = 8}),
                                                               Row({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                    .children = {Expanded({.child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                                                                                            .children = std::move(features)})}),
                                                                                 ImageBuilder({.imageUrl = text(series.logo), .height = 70, .width = 70})}}),
                                                               SizedBox({.height = 10}), buy}})})});
}

}  // namespace app
