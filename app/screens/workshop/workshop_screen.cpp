/*
 * Lists the workshops that a bloc fetches and opens the details page of the one chosen. The screen
 * state sends the fetch when it is made, and list() turns each state the bloc reports into a view,
 * with one card per workshop once they are loaded. A card does not navigate by itself: it calls
 * the function it was given, so the route is chosen in list().
 */
#include "app/screens/workshop/workshop_screen.h"

#include "app/blocs/workshop/workshop_bloc.h"
#include "app/helpers/date_helpers.h"
#include "app/helpers/page_route.h"
#include "app/screens/workshop/workshop_details_screen.h"
#include "app/screens/workshop/workshop_texts.h"
#include "app/ui/buttons.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

ViewRef list(BuildContext& context, const WorkshopState& state) {
  if (std::holds_alternative<WorkshopLoadingState>(state)) return std::make_shared<Loading>();
  if (std::holds_alternative<WorkshopNoDataState>(state)) return std::make_shared<NoData>();
  if (const auto* error = std::get_if<WorkShopErrorState>(&state)) return Center(Text(error->message, {.textAlign = TextAlign::center}));
  const auto* loaded = std::get_if<WorkshopsLoadedState>(&state);
  // The fallback for a state not matched above; a state type added to the bloc would show as
  // offline until it gets its own branch.
  if (!loaded) return std::make_shared<Offline>();
  // The details screen takes its own copy of the workshop, so a later fetch does not change a page
  // that is already open.
  auto open = [&context](const models::WorkShop& workshop) { moveTo(context, std::make_shared<WorkshopDetailsScreen>(workshop)); };
  return ListView::builder(
      static_cast<int>(loaded->workshops.size()),
      [workshops = loaded->workshops, open](BuildContext&, int index) -> ViewRef { return std::make_shared<WorkshopCard>(open, workshops[index]); },
      {.key = ValueKey<std::string>("workshop-list"), .padding = EdgeInsets::all(10)});
}

class WorkshopScreenState final : public State<WorkshopScreen> {
 public:
  void initState() override { context().read<WorkshopBloc>().add(FetchWorkShopEvent{}); }

  ViewRef build(BuildContext&) override {
    return CustomScaffold({.body = BlocBuilder<WorkshopBloc>([](BuildContext& context, const WorkshopState& state) { return list(context, state); }),
                           .backgroundColor = Color(0xFFFAFAFA),
                           .title = view().title});
  }
};

}  // namespace

std::unique_ptr<StateBase> WorkshopScreen::createState() const { return std::make_unique<WorkshopScreenState>(); }

ViewRef WorkshopCard::build(BuildContext&) const {
  // The parts are collected in the order they appear, because the price in the middle is optional.
  Views parts{ImageBuilder({.imageUrl = workshop.image, .height = 120, .cornerRadius = 0}),
              SizedBox({.height = 8}),
              Text(workshop.title, {.style = TextStyle{.fontSize = 16, .fontWeight = FontWeight::w600}, .maxLines = 1, .overflow = TextOverflow::ellipsis})};
  // The gap is added together with the price, so a bought workshop does not show two gaps of 4 in
  // a row. A free one says "FREE" where the price would be.
  if (!workshop.purchased()) {
    parts.push_back(SizedBox({.height = 4}));
    parts.push_back(workshop.isFree() ? Text("FREE", {.style = TextStyle{.color = Color(0xFF2E7D32), .fontWeight = FontWeight::bold}})
                                      : workshopPrice(workshop, " "));
  }
  parts.push_back(SizedBox({.height = 4}));
  // The line limit still holds when the summary needs more than two lines at the card's width; the
  // rest ends in an ellipsis.
  parts.push_back(Text(twoLineSummary(workshop.description),
                       {.style = TextStyle{.color = Colors::grey}, .maxLines = 2, .overflow = TextOverflow::ellipsis}));
  // Just the start date is written here; the end is used only for the time span on the next row.
  parts.push_back(workshopDataRow(kCalendarIcon, UIHelper::getFormattedDate(workshop.startDate, "EEE, MMM d, yyyy")));
  parts.push_back(workshopDataRow(kTimeIcon, timeSpan(workshop.startDate, workshop.endDate)));
  parts.push_back(SizedBox({.height = 6}));
  // The handler copies the function and the workshop instead of holding the card, so it stays
  // valid when a rebuild replaces the card.
  parts.push_back(PrimaryButton({.onPressed = [onView = onView, workshop = workshop] { onView(workshop); }, .text = "View", .isFullWidth = true}));
  return Container({.padding = EdgeInsets::all(10),
                    .margin = EdgeInsets::only(0, 0, 0, 12),
                    .decoration = BoxDecoration{.color = Colors::white,
                                                .borderRadius = BorderRadius::circular(10),
                                                .border = Border::all(BorderSide{.color = Color(0xFFE0E0E0), .width = 1})},
                    .child = Column({.crossAxisAlignment = CrossAxisAlignment::stretch, .mainAxisSize = MainAxisSize::min, .children = std::move(parts)})});
}

}  // namespace app
