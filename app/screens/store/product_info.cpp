#include "app/screens/store/product_info.h"

#include <cmath>

#include <fmt/format.h>

#include "app/api/network_helper.h"
#include "app/helpers/page_route.h"
#include "app/helpers/text_helpers.h"
#include "app/models/json.h"
#include "app/screens/store/product_form.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/payments/price_details_row.h"
#include "engine/widgets/widgets.h"
#include "platform/text/number_text.h"

using namespace engine;

namespace app {

namespace {

constexpr Color kGrey = 0xFF616161;

ViewRef description(const std::string& text) {
  const TextStyle style{.color = kGrey, .fontSize = 15, .fontWeight = FontWeight::normal};
  if (UIHelper::isHTML(text)) return Html(text, {.baseStyle = style, .backgroundColor = Colors::transparent});
  return Text(text, {.style = style});
}

class ProductInfoByIdState final : public State<ProductInfoById> {
 public:
  void initState() override { load().detach(); }
  ViewRef build(BuildContext&) override {
    if (product_) return std::make_shared<ProductInfo>(*product_);
    return CustomScaffold({.body = SizedBox::shrink(), .backgroundColor = Colors::white});
  }

 private:
  Future<void> load() {
    std::optional<models::StoreData> product;
    try {
      models::Json queries{{"product_id", view().productId}};
      product = co_await NetworkHelper().getProductById(std::move(queries));
    } catch (...) {
      // The page stays empty.
    }
    if (!product || !mounted()) co_return;
    setState([this, &product] { product_ = std::move(product); });
  }

  std::optional<models::StoreData> product_;
};

}  // namespace

std::string ProductInfo::totalText(const models::StoreData& product) {
  const double total = platform::tryParseDouble(product.priceWithoutShipping).value_or(0) +
                       platform::tryParseDouble(product.shippingPrice).value_or(0);
  return fmt::format("{:.0f}", std::round(total));
}

ViewRef ProductInfo::build(BuildContext& context) const {
  const models::StoreData shown = product;
  ViewRef details = SingleChildScrollView(Padding(
      {.padding = EdgeInsets::all(16),
       .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                        .mainAxisSize = MainAxisSize::min,
                        .children = {ImageBuilder({.imageUrl = shown.image, .aspectRatio = 16.0 / 9.0}), SizedBox({.height = 12}),
                                     Text(shown.title, {.style = TextStyle{.color = Colors::black, .fontSize = 20, .fontWeight = FontWeight::bold}}),
                                     SizedBox({.height = 8}), description(shown.description), SizedBox({.height = 16}),
                                     Text("Price Breakdown", {.style = TextStyle{.fontSize = 17, .fontWeight = FontWeight::bold}}),
                                     SizedBox({.height = 6}), std::make_shared<PriceDetailsRow>("Price", shown.priceWithoutShipping),
                                     std::make_shared<PriceDetailsRow>("Shipping Price", shown.shippingPrice),
                                     std::make_shared<PriceDetailsRow>("Total", totalText(shown), true)}})}));
  ViewRef order = Padding({.padding = EdgeInsets::all(16),
                           .child = PrimaryButton({.onPressed = [&context, shown] { moveTo(context, std::make_shared<ProductForm>(shown)); },
                                                   .text = "Place Order",
                                                   .isFullWidth = true})});
  return CustomScaffold({.body = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                         .children = {Expanded({.child = details}), order}}),
                         .backgroundColor = Colors::white,
                         .title = shown.title});
}

std::unique_ptr<StateBase> ProductInfoById::createState() const { return std::make_unique<ProductInfoByIdState>(); }

}  // namespace app
