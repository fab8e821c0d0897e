#pragma once

#include <functional>

#include "app/config/edition_elements.h"
#include "app/screens/home/bottom_nav_rules.h"
#include "engine/views/stateless_view.h"

namespace app {

struct HomeBottomBarOptions {
  BottomNav items{};
  int selectedIndex = 0;
  std::function<void(int)> onTap{};
  BottomBarLook look{};
};

// The shell's bottom bar in the given look: the items with the selected one marked; a tap
// reports the item's index.
class HomeBottomBar final : public engine::StatelessView, public HomeBottomBarOptions {
 public:
  explicit HomeBottomBar(HomeBottomBarOptions options) : HomeBottomBarOptions(std::move(options)) {}
  engine::ViewRef build(engine::BuildContext& context) const override;

 private:
  engine::ViewRef standardBar(double iconSize) const;
  engine::ViewRef pillBar(double iconSize) const;
  engine::ViewRef withIndicator(engine::ViewRef bar) const;
};

}  // namespace app
