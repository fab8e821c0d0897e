/*
 * Settles three things for the home shell's bottom bar: which items it shows, what a tap on one
 * does and how the bar looks. The functions keep no state and return at the first rule that fits,
 * so the order of the tests is part of the result. Taps and looks come back as plain values; the
 * shell acts on the one and the bar widget draws from the other.
 */
#include "app/screens/home/bottom_nav_rules.h"

#include <algorithm>
#include <initializer_list>

#include "app/config/flavor_config.h"

namespace app {

namespace {

constexpr double tabletIconSize = 38;
constexpr Argb pillBarGrey = 0xFF9E9E9E;

bool among(int index, std::initializer_list<int> indexes) {
  return std::find(indexes.begin(), indexes.end(), index) != indexes.end();
}

// Elevation is 0 here instead of the struct's 5, so the bar casts no shadow of its own on top of
// the panel.
BottomBarLook standardOnPanel(BarPanel panel, double elevation = 0) {
  BottomBarLook look;
  look.elevation = elevation;
  look.panel = std::move(panel);
  return look;
}

}  // namespace

const BottomNav& bottomNavItemsFor(const FlavorConfig& config, bool reviewMode) {
  if (reviewMode && !config.bottomNavReview.empty()) return config.bottomNavReview;
  return config.bottomNav;
}

// Labels must match exactly. With whatsappInHelpLabel "Help" and a number set, the item "Help"
// opens the chat; with the number empty it falls through to PushItemPage.
BottomNavTap bottomNavTapFor(const BottomNavItem& item, int index, const FlavorConfig& config) {
  const std::string& label = item.label;
  // Without a number the WhatsApp item is an ordinary one.
  if (label == config.whatsappInHelpLabel && !config.whatsappInHelp.empty()) return OpenWhatsappChat{config.whatsappInHelp};
  if (label == "Chats" || label == "Help") return PushItemPage{item.page};
  // The page counts as well as the label, so a downloads item under a label no earlier rule takes
  // still ends here.
  if (label == "Downloads" || item.page.screen == AppScreen::downloads) return PushDownloads{};
  if (label == "Shorts") return PushVideoShorts{};
  if (label == "My Attempts") return PushTestPassAttempts{};
  if (label == "Call us") return CallInstitute{config.phoneNumber};
  return SelectItem{index};
}

BottomBarLook bottomBarLookFor(int flavor, bool reviewMode) {
  BottomBarLook look;
  if (reviewMode) {
    look.barColor = argb::white;
    look.editionColors = false;
    return look;
  }
  if (among(flavor, {5, 8, 154, 177, 269, 295, 312, 313, 320, 356, 361, 369, 371, 375, 408, 428, 435, 438, 449}))
    return standardOnPanel({.height = 120, .color = argb::white, .topRadius = 20, .upwardShadow = true});
  if (among(flavor, {148, 193, 249, 265})) {
    look.kind = BottomBarKind::pill;
    look.barColor = pillBarGrey;
    return look;
  }
  if (among(flavor, {270, 323, 324, 325, 383, 393})) {
    look.kind = BottomBarKind::pill;
    look.panel = BarPanel{.height = 120, .color = argb::white};
    return look;
  }
  // This panel has no colour or gradient and only sets the height: 120 for 417, 95 for 247 and
  // 418. The bar keeps the default elevation of 5.
  if (among(flavor, {247, 418, 417})) {
    look.phoneIconSize = 25;
    look.panel = BarPanel{.height = flavor == 417 ? 120.0 : 95.0};
    return look;
  }
  if (among(flavor, {398, 444})) {
    look = standardOnPanel({.height = 95, .color = argb::white, .upwardShadow = true});
    look.labelSize = 12;
    look.slidingIndicator = true;
    return look;
  }
  if (flavor == 258)
    return standardOnPanel({.height = 120, .gradient = {0xFFCC0F6C, 0xFF49088B}, .topRadius = 30});
  if (among(flavor, {273, 279})) return standardOnPanel({.height = 120, .color = argb::white, .topRadius = 20});
  if (flavor == 276) return standardOnPanel({.height = 120, .color = 0xFF15317A, .topRadius = 20});
  if (flavor == 300) return standardOnPanel({.height = 120, .gradient = {0xFF0F0F0F, 0xFF252525, 0xFF0F0F0F}});
  return look;
}

double bottomBarIconSize(const BottomBarLook& look, bool tablet) {
  if (tablet && look.kind == BottomBarKind::standard) return tabletIconSize;
  return look.phoneIconSize;
}

}  // namespace app
