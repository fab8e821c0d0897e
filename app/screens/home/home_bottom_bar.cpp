#include "app/screens/home/home_bottom_bar.h"

#include "app/config/flavor_config.h"
#include "app/ui/screen_context.h"
#include "app/ui/style_convert.h"
#include "engine/widgets/bottom_navigation_bar_theme.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace app {

namespace {

constexpr double indicatorHeight = 6;
constexpr double pillRadius = 100;
// A soft shadow cast upwards, over the page above the bar.
const BoxShadow upwardShadow{.color = 0x1F000000, .offset = {0, -4}, .blurRadius = 12};

// Raised over the page: a shadow falling upwards, as deep and as soft as the elevation.
BoxShadow elevationShadow(double elevation) {
  return {.color = 0x33000000, .offset = {0, -elevation / 2}, .blurRadius = elevation};
}

ViewRef barIcon(const BottomNavItem& item, double size) { return Image::asset(item.iconAsset, {.width = size, .height = size}); }

ViewRef onPanel(const BarPanel& panel, ViewRef bar) {
  BoxDecoration decoration;
  if (!panel.gradient.empty()) {
    LinearGradient gradient;
    for (Argb colour : panel.gradient) gradient.colors.push_back(toColor(colour));
    decoration.gradient = gradient;
  } else if (panel.color) {
    decoration.color = toColor(*panel.color);
  }
  if (panel.topRadius > 0)
    decoration.borderRadius = BorderRadius{.topLeft = panel.topRadius, .topRight = panel.topRadius};
  if (panel.upwardShadow) decoration.boxShadow = {upwardShadow};
  return Container({.key = ValueKey<std::string>("home-bottom-panel"),
                    .height = panel.height,
                    .decoration = decoration,
                    .alignment = Alignments::center,
                    .child = std::move(bar)});
}

}  // namespace

ViewRef HomeBottomBar::build(BuildContext& context) const {
  const double iconSize = bottomBarIconSize(look, UIHelper::isTabletScreen(context));
  ViewRef bar = look.kind == BottomBarKind::pill ? pillBar(iconSize) : standardBar(iconSize);
  if (look.slidingIndicator) bar = withIndicator(std::move(bar));
  if (look.panel) return onPanel(*look.panel, std::move(bar));
  return bar;
}

ViewRef HomeBottomBar::standardBar(double iconSize) const {
  const auto& config = FlavorConfig::instance();
  std::vector<BottomNavigationBarItem> barItems;
  for (const auto& item : items) {
    // The same picture marks the selected item; the bar's colours tell it apart.
    ViewRef icon = barIcon(item, iconSize);
    barItems.push_back({.icon = icon, .activeIcon = icon, .label = item.label});
  }
  BottomNavigationBarOptions options{.key = ValueKey<std::string>("home-bottom-bar"),
                                     .items = std::move(barItems),
                                     .currentIndex = selectedIndex,
                                     .onTap = onTap,
                                     .backgroundColor = toColor(look.barColor),
                                     .iconSize = iconSize};
  if (look.editionColors) {
    options.selectedItemColor = toColor(config.bottomNavItemColor);
    options.unselectedItemColor = toColor(config.bottomNavUnselectedItemColor);
  }
  // The bar casts its shadow from the outermost box: one drawn inside the bar's own frame would
  // be cut off at the frame's edge.
  ViewRef bar = BottomNavigationBarTheme({.elevation = 0}, BottomNavigationBar(std::move(options)));
  if (look.labelSize) bar = DefaultTextStyle(TextStyle{.fontSize = *look.labelSize}, bar);
  if (look.elevation > 0) bar = Container({.decoration = BoxDecoration{.boxShadow = {elevationShadow(look.elevation)}}, .child = bar});
  return bar;
}

// Pill buttons: the selected one filled in the edition's bar colour with its label in white
// bold; the others show their icon alone.
ViewRef HomeBottomBar::pillBar(double iconSize) const {
  const auto& config = FlavorConfig::instance();
  Views pills;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool selected = static_cast<int>(i) == selectedIndex;
    Views content{barIcon(items[i], iconSize)};
    if (selected) {
      content.push_back(SizedBox({.width = 8}));
      content.push_back(Text(items[i].label, {.style = TextStyle{.color = Colors::white, .fontWeight = FontWeight::bold}}));
    }
    auto tap = onTap;
    pills.push_back(InkWell(
        {.onTap = [tap, i] { if (tap) tap(static_cast<int>(i)); },
         .child = Container({.padding = EdgeInsets::symmetric(8, 12),
                             .decoration = BoxDecoration{.color = selected ? toColor(config.bottomNavItemColor) : Colors::transparent,
                                                         .borderRadius = BorderRadius::circular(pillRadius)},
                             .child = Row({.mainAxisSize = MainAxisSize::min, .children = std::move(content)})})}));
  }
  return Container({.key = ValueKey<std::string>("home-bottom-bar"),
                    .padding = EdgeInsets::symmetric(8, 12),
                    .color = toColor(look.barColor),
                    .child = Row({.mainAxisAlignment = MainAxisAlignment::spaceBetween, .children = std::move(pills)})});
}

// The strip over the selected item: one item wide, a fifth of that in from each side.
ViewRef HomeBottomBar::withIndicator(ViewRef bar) const {
  const auto& config = FlavorConfig::instance();
  Views cells;
  for (std::size_t i = 0; i < items.size(); ++i) {
    ViewRef strip = static_cast<int>(i) == selectedIndex
                        ? ViewRef(Container({.height = indicatorHeight, .color = toColor(config.bottomNavItemColor)}))
                        : ViewRef(SizedBox({.height = indicatorHeight}));
    cells.push_back(Expanded({.flex = 5, .child = Row({.children = {Spacer({.flex = 1}), Expanded({.flex = 3, .child = strip}),
                                                                     Spacer({.flex = 1})}})}));
  }
  return Column({.mainAxisSize = MainAxisSize::min, .children = {Row({.children = std::move(cells)}), std::move(bar)}});
}

}  // namespace app
