/*
 * Shows the quick links page: building it sends a load event to QuickLinksBloc, and the body then
 * follows the bloc's state. A loaded list becomes a grid of cards, while an error, an empty result
 * and any other state each get a centred or plain placeholder view.
 */
#include "app/screens/quick_links/quick_links.h"

#include "app/blocs/quick_links/quick_links_bloc.h"
#include "app/screens/quick_links/quick_link_cards.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_views.h"
#include "engine/views/bloc_builder.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr double cellHeight = 280;
constexpr double columnGap = 15;

// Two columns of 280-high cells, 15 between the columns and none between the rows.
ViewRef linksGrid(const std::vector<QuickLinkData>& list) {
  // Rounds up so an odd last link still gets a row: 5 links give 3 rows, and none give 0.
  const int rows = static_cast<int>((list.size() + 1) / 2);
  return ListView::builder(
      rows,
      [list](BuildContext&, int row) -> ViewRef {
        const auto first = static_cast<std::size_t>(row) * 2;
        // With 5 links, row 2 starts at index 4 and index 5 is past the end. The empty view still
        // fills its half, so the last card keeps its column width.
        ViewRef second = first + 1 < list.size() ? getQuickLinksCard(list[first + 1]) : SizedBox::shrink();
        return Row({.crossAxisAlignment = CrossAxisAlignment::stretch,
                    .children = {Expanded({.child = getQuickLinksCard(list[first])}), SizedBox({.width = columnGap}),
                                 Expanded({.child = second})}});
      },
      {.key = ValueKey<std::string>("quick-links-grid")}, cellHeight);
}

}  // namespace

ViewRef QuickLinks::build(BuildContext& context) const {
  // Every build asks afresh from the start; no further pages are asked for.
  context.read<QuickLinksBloc>().add(LoadQuickLink{"0"});
  const std::string noData = "No " + title;
  // The builder takes its own copy of the message, because it runs again on later state changes.
  auto body = BlocBuilder<QuickLinksBloc>([noData](BuildContext&, const QuickLinkState& state) -> ViewRef {
    if (const auto* loaded = std::get_if<QuickLinkLoaded>(&state)) return linksGrid(loaded->list);
    if (const auto* error = std::get_if<QuickLinkError>(&state))
      return Center({.child = Text(error->message, {.key = ValueKey<std::string>("quick-links-error"), .textAlign = TextAlign::center})});
    if (std::holds_alternative<QuickLinkNoData>(state)) return NoData({.message = noData});
    return Center({.child = Loading()});
  });
  return CustomScaffold({.body = body, .showDrawer = false, .backgroundColor = Colors::white, .title = title});
}

}  // namespace app
