#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/config/style_records.h"
#include "engine/views/stateful_view.h"

namespace app {

// One tab: its label and the page under it. The list's order is the tab order.
using TabLayoutTabs = std::vector<std::pair<std::string, engine::ViewRef>>;

struct TabLayoutOptions {
  // Shown in the pinned header of the nested mode only.
  std::optional<std::string> title{};
  TabLayoutTabs tabs{};
  // Must lie within the tabs.
  int initialIndex = 0;
  // The plain mode's bar above the strip.
  double toolbarHeight = 0;
  // A pinned header with a back arrow and the title over the pages, instead of a plain bar.
  bool useNestedScroll = false;
  // In the nested mode: the title scrolls as a marquee.
  bool marqueeTitle = false;
  bool useButtonsTabBar = false;
};

// The one shared page of tabs: a strip of labels over swipeable pages, sharing one controller
// so that a tap on a label and a swipe of the pages move together. The number of tabs is fixed
// when the view is first shown: a caller that changes it gives the view a new key.
class TabLayout final : public engine::StatefulView, public TabLayoutOptions {
 public:
  explicit TabLayout(TabLayoutOptions options) : TabLayoutOptions(std::move(options)) {}
  std::unique_ptr<engine::StateBase> createState() const override;
};

}  // namespace app
