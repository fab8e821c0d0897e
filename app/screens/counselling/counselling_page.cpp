/*
 * Lists counselling offers and starts the payment for the one the student picks. Opening the page
 * sends a load request to a CounsellingBloc that must already be provided above it, and each state
 * the bloc emits is turned into a view by body. Every offer becomes a card, whose Buy button hands
 * a payment model made from that offer to the payment helper.
 */
#include "app/screens/counselling/counselling_page.h"

#include "app/blocs/counselling/counselling_bloc.h"
#include "app/helpers/payment_helper.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// Maps the bloc's state to the page content. The error, no-data and loaded states have their own
// views.
ViewRef body(const CounsellingState& state) {
  if (const auto* error = std::get_if<CounsellingError>(&state)) return Center(Text(error->message, {.textAlign = TextAlign::center}));
  if (std::holds_alternative<CounsellingNoData>(state)) return std::make_shared<NoData>(NoDataOptions{.message = "No Counselling"});
  const auto* loaded = std::get_if<CounsellingLoaded>(&state);
  // Any state not handled above counts as waiting, so the spinner also covers the time before the
  // load has answered.
  if (!loaded) return std::make_shared<Loading>();
  // The builder keeps its own copy of the offers, because cards are built by index later and must
  // not depend on the state object passed in here. The item count comes from the same list, which
  // keeps `index` in range.
  return ListView::builder(static_cast<int>(loaded->offers.size()),
                           [offers = loaded->offers](BuildContext&, int index) -> ViewRef { return std::make_shared<CounsellingCard>(offers[index]); },
                           {.key = ValueKey<std::string>("counselling-list"), .padding = EdgeInsets::all(10)});
}

// Built once per opening: the load it sends must not repeat on every state the bloc emits.
class CounsellingPageState final : public State<CounsellingPage> {
 public:
  void initState() override { context().read<CounsellingBloc>().add(LoadCounselling{"0"}); }

  ViewRef build(BuildContext&) override {
    // Only the body is rebuilt when the bloc emits; the scaffold and its title stay outside the
    // builder.
    return CustomScaffold({.body = BlocBuilder<CounsellingBloc>([](BuildContext&, const CounsellingState& state) { return body(state); }),
                           .backgroundColor = Color(0xFFF5F5F5),
                           .title = view().title});
  }
};

}  // namespace

std::unique_ptr<StateBase> CounsellingPage::createState() const { return std::make_unique<CounsellingPageState>(); }

models::CommonPaymentModel counsellingPurchase(const models::CounsellingDataModel& offer) {
  return models::CommonPaymentModel{.itemId = offer.cId,
                                    .itemType = PaymentItemType::counselling,
                                    .title = offer.cTitle,
                                    .amount = offer.cPrice,
                                    .image = "",
                                    .kicker = "",
                                    .testpassPrice = 0,
                                    .allowCouponInput = true};
}

ViewRef CounsellingCard::build(BuildContext& context) const {
  // The purchase is put together while the card is built and stored in the button's callback, so a
  // tap pays for the offer that was drawn. The context is captured by reference and has to outlive
  // the button.
  ViewRef details = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                            .mainAxisSize = MainAxisSize::min,
                            .children = {Text(offer.cTitle, {.style = TextStyle{.color = Colors::black, .fontSize = 17}}), SizedBox({.height = 6}),
                                         Text("\u20B9 " + offer.cPrice, {.style = TextStyle{.fontSize = 17, .fontWeight = FontWeight::bold}}),
                                         SizedBox({.height = 8}),
                                         PrimaryButton({.onPressed = [&context, purchase = counsellingPurchase(offer)] {
                                                          PaymentHelper().handlePurchase(context, purchase);
                                                        },
                                                        .text = "Buy"})}});
  // The picture has a fixed size and the details take the remaining width, so a long title wraps
  // inside the card instead of pushing past its edge.
  return Container({.padding = EdgeInsets::all(10),
                    .margin = EdgeInsets::only(0, 0, 0, 10),
                    .decoration = BoxDecoration{.color = Colors::white,
                                                .borderRadius = BorderRadius::circular(12),
                                                .border = Border::all(BorderSide{.color = Color(0xFFE0E0E0), .width = 1})},
                    .child = Row({.children = {Image::asset("assets/images/counselling_content.png", {.width = 100, .height = 100}),
                                               SizedBox({.width = 12}), Expanded({.child = details})}})});
}

}  // namespace app
