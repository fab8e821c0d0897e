#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/config/style_values.h"

namespace app {

// The responsive wrapper's screen kinds.
enum class ScreenType { phone, tablet };

// Per-screen-type numbers (tile sizes and spans).
struct ByScreenType {
  double phone = 0;
  double tablet = 0;

  double forType(ScreenType type) const { return type == ScreenType::phone ? phone : tablet; }
  bool operator==(const ByScreenType&) const = default;
};

// Screens the edition's pieces open. The view layer turns a target into the screen's view, so
// the configuration stays data.
enum class AppScreen {
  dashboard,
  myCourses,
  videoTimetable,
  downloads,
  chatScreen,
  myZone,
  myPurchases,
  appCategories,
  setting,
  feed,
  referAndEarn,
};

struct ScreenTarget {
  AppScreen screen = AppScreen::dashboard;
  std::optional<std::string> title;
  bool showAppBar = true;
  std::optional<int> initialTab;
  std::optional<std::string> courseId;

  bool operator==(const ScreenTarget&) const = default;
};

// One bottom-bar entry: an asset icon (also the selected icon), its label and the page it shows.
struct BottomNavItem {
  std::string label;
  std::string iconAsset;
  ScreenTarget page;

  bool operator==(const BottomNavItem&) const = default;
};

// In bar order.
using BottomNav = std::vector<BottomNavItem>;

enum class NavDrawerItemType { appCategory, callUs, home, logout, none, rate, share };

// One side-drawer entry. `icon` names a symbol of the toolkit's icon set; `leadingAsset` is an
// image shown 20 wide; `goTo` is what a tap opens for items of type `none`.
struct NavDrawerItem {
  std::optional<std::string> icon;
  std::optional<std::string> leadingAsset;
  std::string title;
  std::optional<ScreenTarget> goTo;
  std::optional<Argb> color;
  std::optional<Argb> itemTextColor;
  bool showInGuestMode = false;
  bool showInTestMode = false;
  bool showOnlyInReviewMode = false;
  NavDrawerItemType itemType = NavDrawerItemType::none;

  bool operator==(const NavDrawerItem&) const = default;
};

}  // namespace app
