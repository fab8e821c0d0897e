/*
 * Composes a page's frame and bars from their options, filling unset colours from the theme and
 * passing the result to layout primitives. The scaffold's state holds one open flag per drawer;
 * changing a flag rebuilds the layout with or without the scrim and that drawer. The app bar looks
 * up the scaffold state above it to offer a menu button, and otherwise asks the route for a way
 * back. Layout children are identified by position, so absent ones are kept as null entries.
 */
#include "engine/widgets/scaffold.h"

#include <algorithm>
#include <stdexcept>

#include "engine/views/theme.h"
#include "engine/widgets/bottom_navigation_bar_theme.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/overlays.h"
#include "engine/widgets/route_info.h"

namespace engine {

Views AppBarLayout::childSlots() const {
  // Empty leading, title and bottom views still take their places, so positions can be computed:
  // with two actions there are five slots, the actions at 2 and 3 and the bottom at 4.
  Views out{leading, title};
  out.insert(out.end(), actions.begin(), actions.end());
  out.push_back(bottom);
  return out;
}

ViewRef AppBar::build(BuildContext& context) const {
  // Works on a copy because build is const and the bar's own options must keep telling which
  // values were left unset.
  AppBarOptions shown = *this;
  const ThemeData& theme = Theme::of(context);
  if (!shown.backgroundColor) shown.backgroundColor = theme.appBarBackgroundColor;
  if (!shown.foregroundColor) shown.foregroundColor = theme.appBarForegroundColor;
  // A leading view given by the caller wins, then the drawer button, then the back button. A page
  // with a drawer therefore shows the menu button even when its route can pop.
  if (!shown.leading && automaticallyImplyLeading) {
    if (auto* scaffold = Scaffold::maybeOf(context); scaffold && scaffold->hasDrawer()) {
      shown.leading = IconButton({.onPressed = [scaffold] { scaffold->openDrawer(); }, .tooltip = "Open navigation menu",
                                  .child = Icon(Icons::menu)});
    } else if (const RouteInfo* route = RouteInfo::of(context); route && route->canPop) {
      shown.leading = IconButton({.onPressed = route->maybePop, .tooltip = "Back", .child = Icon(Icons::arrowBack)});
    }
  }
  // Title, back arrow and actions take the bar's foreground unless they bring their own colour.
  const TextStyle foreground{.color = shown.foregroundColor, .fontSize = 20, .fontWeight = FontWeight::w500};
  // A null slot stays null instead of becoming a text style around nothing, so the layout can
  // still see that it is empty.
  auto onBar = [&](ViewRef slot) -> ViewRef { return slot ? ViewRef(DefaultTextStyle(foreground, std::move(slot))) : slot; };
  shown.leading = onBar(std::move(shown.leading));
  shown.title = onBar(std::move(shown.title));
  for (auto& action : shown.actions) action = onBar(std::move(action));
  return AppBarLayout(std::move(shown));
}

// Gives each item an equal share of the row and makes that whole cell tappable. The bar is as high
// as its content needs but at least 56: the default icon size gives 24 + 14 * 2.3 = 56.2, an icon
// size of 32 gives 64.2.
ViewRef BottomNavigationBar::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  // The selected page is marked by its colour and a slightly larger label.
  const TextStyle selectedLook{.color = selectedItemColor.value_or(theme.colorScheme.primary), .fontSize = 14};
  const TextStyle unselectedLook{.color = unselectedItemColor.value_or(Colors::black54), .fontSize = 12};
  Views cells;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    const bool selected = static_cast<int>(i) == currentIndex;
    // The tap closure holds its own copy of the handler and the index, so it does not refer back
    // to this view.
    auto tap = onTap;
    // A selected item without an `activeIcon` keeps its normal icon, and an empty label leaves a
    // null child instead of an empty text.
    ViewRef cell = Column({.mainAxisAlignment = MainAxisAlignment::center,
                           .mainAxisSize = MainAxisSize::min,
                           .children = {selected && item.activeIcon ? item.activeIcon : item.icon,
                                        item.label.empty() ? ViewRef() : ViewRef(Text(item.label))}});
    cells.push_back(Expanded({.child = InkWell({.onTap = [tap, i] {
                                                  if (tap) tap(static_cast<int>(i));
                                                },
                                                .child = DefaultTextStyle(selected ? selectedLook : unselectedLook,
                                                                          Padding({.padding = EdgeInsets::symmetric(0, 6),
                                                                                   .child = Center(std::move(cell))}))})}));
  }
  ViewRef row = Row({.children = std::move(cells)});
  // An icon over a label of the selected size, with half that size above and below.
  const double height = std::max(56.0, iconSize + selectedLook.fontSize.value_or(14) * 2.3);
  // Raised over the page like a bar: its shadow falls upwards onto the body (none at elevation 0).
  BoxDecoration decoration{.color = backgroundColor.value_or(theme.colorScheme.surface)};
  if (BottomNavigationBarTheme::of(context).elevation > 0)
    decoration.boxShadow = {BoxShadow{.color = 0x29000000, .offset = {0, -1}, .blurRadius = 6}};
  return Container({.height = height, .decoration = std::move(decoration), .child = std::move(row)});
}

std::unique_ptr<StateBase> Scaffold::createState() const { return std::make_unique<ScaffoldState>(); }

// Null when there is no scaffold above `context`; `of` throws in that case.
ScaffoldState* Scaffold::maybeOf(BuildContext& context) { return context.findAncestorStateOfType<ScaffoldState>(); }

ScaffoldState& Scaffold::of(BuildContext& context) {
  if (auto* state = maybeOf(context)) return *state;
  throw std::logic_error("Scaffold::of called from " + context.view().typeName() + ", which has no Scaffold above it");
}

// `flag` refers to one of the two open flags. Returning early when nothing changes keeps `changed`
// from firing for a drawer that was already in the wanted state. The callback runs after the flag
// is set, so it can read the new state.
void ScaffoldState::setDrawer(bool& flag, bool open, const std::function<void(bool)>& changed) {
  if (flag == open) return;
  setState([&] { flag = open; });
  if (changed) changed(open);
}

namespace {

// An open drawer in a gesture that closes it when dragged back towards `edge` (-1 left, 1 right).
ViewRef closableDrawer(ViewRef drawer, double edge, std::function<void()> close) {
  // Multiplying by `edge` makes movement towards the drawer's own side positive: for the left
  // drawer a drag of -60 becomes 60 and passes 50, while +60 becomes -60 and does not. Either test
  // is enough, so a short flick at -400 closes it too.
  return GestureDetector({.onPanEnd = [edge, close = std::move(close)](const DragDetails& end) {
                            if (end.totalDelta.dx * edge >= ScaffoldState::closingDrag ||
                                end.velocity.dx * edge >= ScaffoldState::closingVelocity)
                              close();
                          },
                          .child = std::move(drawer)});
}

}  // namespace

ViewRef ScaffoldState::build(BuildContext& context) {
  const Scaffold& s = view();
  // A flag can be set on a scaffold that has no such drawer, so the view is checked as well;
  // otherwise the scrim would cover the page with nothing open.
  const bool anyOpen = (drawerOpen_ && s.drawer) || (endDrawerOpen_ && s.endDrawer);
  // Closes both without asking which is open, since setDrawer ignores the one already closed. The
  // same property makes it harmless for one tap to arrive through both the barrier and
  // `onScrimTap`.
  auto closeAll = guarded([this] {
    closeDrawer();
    closeEndDrawer();
  });
  // The slots must follow the order of ScaffoldLayout::Slot. Nulls hold the places of closed
  // drawers, so the end drawer is at index 7 whether or not the left one is shown.
  return ScaffoldLayout({
      .backgroundColor = s.backgroundColor ? s.backgroundColor : Theme::of(context).scaffoldBackgroundColor,
      .drawerOpen = drawerOpen_,
      .endDrawerOpen = endDrawerOpen_,
      .onScrimTap = closeAll,
      .floatingActionButtonLocation = s.floatingActionButtonLocation,
      .slots = {s.appBar, s.body, s.bottomNavigationBar, s.bottomSheet, s.floatingActionButton,
                anyOpen ? ViewRef(ModalBarrier({.color = 0x8A000000, .onDismiss = closeAll})) : nullptr,
                drawerOpen_ && s.drawer ? closableDrawer(s.drawer, -1, guarded([this] { closeDrawer(); })) : nullptr,
                endDrawerOpen_ && s.endDrawer ? closableDrawer(s.endDrawer, 1, guarded([this] { closeEndDrawer(); })) : nullptr},
  });
}

}  // namespace engine
