#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/config/edition_elements.h"
#include "app/config/style_values.h"

namespace app {

struct FlavorConfig;

// ---- Which items the bar shows

// The review map while in review mode (when it has items), else the edition's map. Decided once,
// when the shell starts, from the guest and test flags as they stand then.
const BottomNav& bottomNavItemsFor(const FlavorConfig& config, bool reviewMode);

// ---- What a tap on an item does

struct OpenWhatsappChat {
  std::string numberOrLink;
  bool operator==(const OpenWhatsappChat&) const = default;
};
// The item's page on top of the shell.
struct PushItemPage {
  ScreenTarget page;
  bool operator==(const PushItemPage&) const = default;
};
struct PushDownloads {
  bool operator==(const PushDownloads&) const = default;
};
struct PushVideoShorts {
  bool operator==(const PushVideoShorts&) const = default;
};
struct PushTestPassAttempts {
  bool operator==(const PushTestPassAttempts&) const = default;
};
struct CallInstitute {
  std::string number;
  bool operator==(const CallInstitute&) const = default;
};
struct SelectItem {
  int index = 0;
  bool operator==(const SelectItem&) const = default;
};
using BottomNavTap =
    std::variant<OpenWhatsappChat, PushItemPage, PushDownloads, PushVideoShorts, PushTestPassAttempts, CallInstitute, SelectItem>;

// The first rule that applies to the item at `index`. Only SelectItem changes the selection.
BottomNavTap bottomNavTapFor(const BottomNavItem& item, int index, const FlavorConfig& config);

// ---- How the bar looks

enum class BottomBarKind { standard, pill };

// The panel the bar sits on.
struct BarPanel {
  double height = 0;
  std::optional<Argb> color;
  std::vector<Argb> gradient;  // left to right; wins over color
  double topRadius = 0;
  bool upwardShadow = false;
  bool operator==(const BarPanel&) const = default;
};

struct BottomBarLook {
  BottomBarKind kind = BottomBarKind::standard;
  Argb barColor = argb::transparent;
  // The edition's item colours; otherwise the toolkit's defaults.
  bool editionColors = true;
  double elevation = 5;
  double phoneIconSize = 20;
  std::optional<double> labelSize;
  std::optional<BarPanel> panel;
  // A 6-high strip over the selected item that slides to the next one.
  bool slidingIndicator = false;
  bool operator==(const BottomBarLook&) const = default;
};

// The look for the edition's flavor index; review mode always has the plain white bar.
BottomBarLook bottomBarLookFor(int flavorIndex, bool reviewMode);

// Standard bars draw icons 38 big on tablets; the pill bar keeps its size.
double bottomBarIconSize(const BottomBarLook& look, bool tablet);

}  // namespace app
