/*
 * Builds the page of one workshop and works out from its state whether the viewer can buy it, join
 * it or look through its sessions. The workshop passed in feeds the header, the tabs and the card,
 * while initState() asks the session bloc for the sessions under the workshop's id. The card lies
 * over the scrolling page, so priceCard() and workshopBottomPadding() test the same conditions in
 * the same order and have to change together.
 */
#include "app/screens/workshop/workshop_details_screen.h"

#include "app/blocs/workshop_session/workshop_session_bloc.h"
#include "app/helpers/date_helpers.h"
#include "app/helpers/link_launcher.h"
#include "app/helpers/payment_helper.h"
#include "app/helpers/ui_helper_dialogs.h"
#include "app/screens/workshop/workshop_description.h"
#include "app/screens/workshop/workshop_sessions_screen.h"
#include "app/screens/workshop/workshop_texts.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/tab_layout/tab_layout.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

// The tabs stand in a column inside a scroll view, which sets no limit on height, so they need a
// fixed one.
constexpr double kTabsHeight = 500;

ViewRef tag(const std::string& text) {
  return Container({.padding = EdgeInsets::symmetric(10, 4),
                    .margin = EdgeInsets::only(0, 0, 8, 0),
                    .decoration = BoxDecoration{.color = Color(0xFFE3F2FD), .borderRadius = BorderRadius::circular(12)},
                    .child = Text(text, {.style = TextStyle{.color = Color(0xFF0D47A1), .fontSize = 12}})});
}

ViewRef header(const models::WorkShop& workshop) {
  // Without tags the row is empty but both gaps around it stay, which leaves 16 between title and
  // dates.
  Views tags;
  if (workshop.recurring()) tags.push_back(tag("Recurring"));
  if (!workshop.status.empty()) tags.push_back(tag(workshop.status));
  // A 12-hour clock with a day-half marker: 14:05 is written as 02:05 PM.
  const char* when = "EEE, dd MMM yyyy, hh:mm a";
  return Column(
      {.crossAxisAlignment = CrossAxisAlignment::stretch,
       .mainAxisSize = MainAxisSize::min,
       .children = {AspectRatio({.aspectRatio = 16.0 / 9.0, .child = ImageBuilder({.imageUrl = workshop.image, .cornerRadius = 0})}),
                    Padding({.padding = EdgeInsets::all(20),
                             .child = Column({.crossAxisAlignment = CrossAxisAlignment::start,
                                              .mainAxisSize = MainAxisSize::min,
                                              .children = {Text(workshop.title, {.style = TextStyle{.fontSize = 18, .fontWeight = FontWeight::w600},
                                                                                 .maxLines = 1,
                                                                                 .overflow = TextOverflow::ellipsis}),
                                                           SizedBox({.height = 8}), Row({.children = std::move(tags)}), SizedBox({.height = 8}),
                                                           workshopDataRow(kCalendarIcon, UIHelper::getFormattedDate(workshop.startDate, when) + " - " +
                                                                                              UIHelper::getFormattedDate(workshop.endDate, when)),
                                                           workshopDataRow(kTimeIcon, workshopDuration(workshop.duration) + " per session")}})})}});
}

// "Buy Now" with the price while it can be bought; nothing for a recurring one (its sessions are
// joined from their cards); else "Join Session" on the workshop's own meeting.
ViewRef priceCard(BuildContext& context, const models::WorkShop& workshop) {
  // Asked before recurring(), so a recurring workshop that is still on sale gets the buy card, and
  // loses it once it can no longer be bought.
  if (workshop.canBuy()) {
    // The purchase is put together when the card is built and kept by the button, so a tap buys at
    // the price the card was built with.
    ViewRef buy = PrimaryButton({.onPressed = [&context, purchase = workshopPurchase(workshop)] {
                                   PaymentHelper().handlePurchase(context, purchase, true);
                                 },
                                 .text = "Buy Now",
                                 .isFullWidth = true});
    return Container({.padding = EdgeInsets::all(12),
                      .decoration = BoxDecoration{.color = Colors::white,
                                                  .borderRadius = BorderRadius::circular(10),
                                                  .border = Border::all(BorderSide{.color = Color(0xFFE0E0E0), .width = 1})},
                      .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                       .mainAxisSize = MainAxisSize::min,
                                       .children = {Text("Price", {.style = TextStyle{.color = Colors::grey}}), SizedBox({.height = 4}),
                                                    workshopPrice(workshop, ""), SizedBox({.height = 8}), buy}})});
  }
  if (workshop.recurring()) return SizedBox::shrink();
  // The handler holds its own copy of the link. The opening is detached, so the tap returns at
  // once and failures have to reach the viewer through the message sink.
  return PrimaryButton({.onPressed = [&context, link = workshop.meetingLink] { UIHelper::openLinks(link, UIHelper::messageSinkFor(context)).detach(); },
                        .text = "Join Session",
                        .isFullWidth = true});
}

class WorkshopDetailsScreenState final : public State<WorkshopDetailsScreen> {
 public:
  // Sent when the state is made, ahead of the first build, so redraws of the page do not fetch the
  // sessions again.
  void initState() override { context().read<WorkShopSessionBloc>().add(FetchWorkShopSessionEvent{view().workshop.id}); }

  ViewRef build(BuildContext& context) override {
    const auto& workshop = view().workshop;
    // Both tabs get the same room, because the card stays in place whichever of them is open.
    const double bottom = workshopBottomPadding(workshop);
    TabLayoutTabs tabs{{"Description", std::make_shared<WorkshopDescription>(workshop.description, bottom)}};
    if (workshop.recurring()) tabs.emplace_back("Sessions", std::make_shared<WorkshopSessionsScreen>(workshop.id, bottom));
    // Index 1 exists only when the Sessions tab was added above, so recurring() has to be part of
    // the test: a bought one-off workshop starts at 0, a bought recurring one at 1, and a
    // recurring one not yet bought at 0.
    const int initial = workshop.recurring() && workshop.purchased() ? 1 : 0;
    ViewRef page = SingleChildScrollView(Column({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                 .mainAxisSize = MainAxisSize::min,
                                                 .children = {header(workshop),
                                                              SizedBox({.height = kTabsHeight,
                                                                        .child = TabLayout({.tabs = std::move(tabs), .initialIndex = initial})})}}));
    // The card comes second in the stack and is therefore drawn over the page. It is pinned 10
    // from the sides and the bottom and does not scroll along.
    return CustomScaffold({.body = Stack({.children = {Positioned::fill(page),
                                                       Positioned({.left = 10, .right = 10, .bottom = 10, .child = priceCard(context, workshop)})}}),
                           .backgroundColor = Colors::white});
  }
};

}  // namespace

double workshopBottomPadding(const models::WorkShop& workshop) {
  // The buy card is the tallest: its padding and gaps alone take 12 + 4 + 8 + 12 = 36, before two
  // lines of text and the button. A recurring workshop on sale also stops here with 150, and gets
  // 20 only when no card is shown.
  if (workshop.canBuy()) return 150;
  return workshop.recurring() ? 20 : 10;
}

// The price goes in unchanged and coupon entry is switched on, so no reduction is worked out at
// this point.
models::CommonPaymentModel workshopPurchase(const models::WorkShop& workshop) {
  return models::CommonPaymentModel{.itemId = workshop.id,
                                    .itemType = PaymentItemType::workshop,
                                    .title = workshop.title,
                                    .amount = workshop.price,
                                    .image = workshop.image,
                                    .kicker = "",
                                    .allowCouponInput = true};
}

std::unique_ptr<StateBase> WorkshopDetailsScreen::createState() const { return std::make_unique<WorkshopDetailsScreenState>(); }

}  // namespace app
